// The menus "Langue", "A propos..." and "Aide": with the one language that ships, and with a
// second language added as a fixture, where every caption, message and the help file must change
// together and the choice be stored.
#include <gtest/gtest.h>

#include "support/main_window_fixture.h"
#include "mainwindow/captions.h"
#include "startup/registry.h"

namespace orvane::test {
namespace {

class LangueTest : public FenêtrePrincipaleTest {
 protected:
  void SetUp() override {
    Préparer();
    ASSERT_EQ(Créer_clé(prog, kCléProgramme), 0);
  }

  // A text as the string table writes it.
  static std::string Echappé(const std::string& texte) {
    std::string e;
    for (char ch : texte) e += ch == '\n' ? std::string("\\n") : ch == '\\' ? std::string("\\\\") : std::string(1, ch);
    return e;
  }

  // A second language: every message of the first prefixed with "[en] ", its own help file.
  void DeuxièmeLangue() {
    std::string table = "2\t2\n12\tORVANE_EN.HLP\n22\tORVANE_EN.INF\n";
    for (int k = 0; k <= C().NbMessages; ++k)
      table += std::to_string(Numéro_message(2, static_cast<int16_t>(k))) + "\t[en] " +
               Echappé(prog.chaînes.Texte(Numéro_message(1, static_cast<int16_t>(k)))) + "\n";
    ASSERT_TRUE(prog.chaînes.Ajouter(table));
    Charger_textes(prog);
  }

  std::string LangueEnregistrée() {
    std::string v = "(rien)";
    Lire_registre(prog, kCléProgramme, "langue", v);
    return v;
  }
};

TEST_F(LangueTest, OneLanguageAsksForATranslationAndChangesNothing) {
  Charger();
  const std::string titre = E().Caption, menu = E().Menu_langue.Caption;
  t.shell.pointeurs.clear();
  E().Menu_langue_Click();
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(126));
  EXPECT_EQ(t.shell.DernierMessage().style, StyleExclamation);
  EXPECT_EQ(t.shell.DernierMessage().titre, "I need your help !");
  EXPECT_EQ(C().Langue, 1);
  EXPECT_EQ(E().Caption, titre);
  EXPECT_EQ(E().Menu_langue.Caption, menu);
  EXPECT_EQ(LangueEnregistrée(), "(rien)");
  EXPECT_TRUE(t.shell.pointeurs.empty());
}

TEST_F(LangueTest, SecondLanguageChangesCaptionsMessagesAndHelpTogether) {
  DeuxièmeLangue();
  Charger();
  C().Son = false;
  C().Etape = 2;  // the switch redraws, it does not touch the game
  t.shell.pointeurs.clear();
  E().Menu_langue_Click();
  EXPECT_EQ(C().Langue, 2);
  EXPECT_EQ(C().Etape, 2);
  for (int k : {0, 5, 110, 126, 184}) EXPECT_EQ(Message(k), "[en] " + prog.chaînes.Texte(1000 + k)) << k;
  EXPECT_EQ(E().Caption, "[en] L'Orvane et ses provinces ");
  EXPECT_EQ(E().Menu_langue.Caption, "[en] Langue");
  EXPECT_EQ(E().FichierVersion.Caption, Message(182));
  EXPECT_EQ(E().MenuSon.Caption, "[en] " + prog.chaînes.Texte(1171));
  EXPECT_EQ(C().FichierAideApplication, t.Fichier("ORVANE_EN.HLP"));
  EXPECT_EQ(LangueEnregistrée(), "2");
  // Under the hourglass from start to end.
  EXPECT_EQ(t.shell.pointeurs.front(), 11);
  EXPECT_EQ(t.shell.pointeurs.back(), 0);
  EXPECT_TRUE(t.shell.messages.empty());

  // Help and about now speak the new language too.
  E().Menu_aide_Click();
  EXPECT_EQ(t.shell.aides.back(), std::make_pair(t.Fichier("ORVANE_EN.HLP"), 10));
  E().Menu_à_propos_Click();
  EXPECT_EQ(t.shell.DernierMessage().titre, "[en] A propos...");

  // And back to the first.
  E().Menu_langue_Click();
  EXPECT_EQ(C().Langue, 1);
  EXPECT_EQ(E().Caption, "L'Orvane et ses provinces ");
  EXPECT_EQ(C().FichierAideApplication, t.Fichier("ORVANE.HLP"));
  EXPECT_EQ(LangueEnregistrée(), "1");
}

TEST_F(LangueTest, SwitchNeverReachesAThirdLanguage) {
  DeuxièmeLangue();
  ASSERT_TRUE(prog.chaînes.Ajouter("2\t3\n13\tORVANE_DE.HLP\n"));
  Charger_textes(prog);
  ASSERT_EQ(prog.spéciaux.NbLangues, 3);
  Charger();
  C().Langue = 3;
  E().Menu_langue_Click();
  EXPECT_EQ(C().Langue, 1);
}

TEST_F(LangueTest, AboutBoxReadsTitleVersionThenCredits) {
  Charger();
  E().Menu_à_propos_Click();
  const auto& m = t.shell.DernierMessage();
  EXPECT_EQ(m.style, StyleInformation);
  EXPECT_EQ(m.titre, "A propos...");
  EXPECT_EQ(m.texte.substr(0, m.texte.find('\n')), "L'Orvane et ses provinces Version 1.00 du 24/02/2007");
  EXPECT_EQ(m.texte.substr(m.texte.find('\n') + 1), Message(16));
}

TEST_F(LangueTest, HelpMenuOpensTheMainTopicEvenAfterSetupMode) {
  Charger();
  E().HelpContextID = 65;
  E().Menu_aide_Click();
  EXPECT_EQ(t.shell.aides.back(), std::make_pair(t.Fichier("ORVANE.HLP"), 10));
  EXPECT_EQ(E().HelpContextID, 10);
}

}  // namespace
}  // namespace orvane::test
