// The file dialog: its captions by mode and file type, the names it accepts for a new file, and the
// ways out of it.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "support/engine_fixture.h"
#include "play/file_dialog.h"
#include "play/saved_game.h"
#include "platform/files.h"
#include "startup/registry.h"

namespace orvane::test {
namespace {

// Repeats s n times. With "é", which takes two bytes in UTF-8, n copies make 2n bytes.
std::string Répété(const std::string& s, int n) {
  std::string r;
  for (int k = 0; k < n; ++k) r += s;
  return r;
}

// Opens the file dialog through the engine fixture and scripts what the player does in it.
class DialogueFichiers : public Moteur {
 protected:
  // A registry key that cannot be created stops the test before the program loads.
  void Avant_chargement() override {
    prog.spéciaux.Version = prog.chaînes.Texte(1000);
    ASSERT_EQ(Créer_clé(prog, kCléProgramme), 0);
  }
  // Shows the dialog in a mode; the player does what the action says.
  void Montrer(int16_t mode, int16_t type, std::function<void(Sélection_partie&)> action) {
    // The mode and the file type are read when the dialog is shown, so they must be set first.
    c.ModeDialogue = mode;
    c.TypeFichier = type;
    // The shell runs this action while the dialog is modal. With no action, nothing is done inside
    // the dialog before it returns.
    if (action)
      t.shell.actionsModales["Sélection_partie"] = [action](forms::Form& f) { action(static_cast<Sélection_partie&>(f)); };
    else
      t.shell.actionsModales.erase("Sélection_partie");
    Montrer_sélection_partie(prog);
  }
};

TEST_F(DialogueFichiers, CaptionsAndHeadingsFollowTheModeAndTheFileType) {
  struct Cas {
    int16_t mode, type;
    int caption, heading;
    const char* pattern;
  } cas[] = {{ModeOuvrir, FichierPartie, 89, 90, "*.CAO"},
             {ModeEnregistrer, FichierPartie, 89, 92, "*.CAO"},
             {ModeOuvrir, FichierParamètres, 87, 88, "*.SCO"},
             {ModeEnregistrerAvecScores, FichierParamètres, 87, 93, "*.SCO"}};
  for (const Cas& k : cas) {
    Montrer(k.mode, k.type, [&](Sélection_partie& d) {
      EXPECT_EQ(d.Caption, Message(prog, k.caption));
      EXPECT_EQ(d.Entête.Caption, Message(prog, k.heading));
      EXPECT_EQ(d.Fichier.Pattern(), k.pattern);
      EXPECT_EQ(d.Fichier.Path(), t.dossier.chemin());
      // The name box is shown only when saving; opening picks an existing file.
      EXPECT_EQ(d.Nom_fichier.Visible, k.mode != ModeOuvrir);
      EXPECT_EQ(d.Bouton_annuler.Caption, Message(prog, 80));
      // Cancel unloads the dialog so that Montrer returns for the next case.
      d.Bouton_annuler_Click();
    });
  }
}

// Message 3 refuses a name, 5 says the file already exists, and 0 means the game was saved. ".abc"
// is cut to an empty name before ".CAO", while "partie.old.txt" becomes "partie.CAO".
TEST_F(DialogueFichiers, ANameForANewFileIsCutAtItsFirstPointAndMustStayInTheFolder) {
  Jouer_étape(EtapeDrapeaux, NiveauFacile);
  struct Cas {
    std::string tapé, montré;
    int message;  // 0: saved
  } cas[] = {
      {".abc", ".CAO", 3},
      {"   ", "   .CAO", 3},
      {"a/b", "a/b.CAO", 3},
      {std::string("x\x01y"), std::string("x\x01y.CAO"), 3},
      {std::string(260, 'n'), std::string(260, 'n') + ".CAO", 3},
      {"partie.old.txt", "partie.CAO", 0},
      {"partie", "partie.CAO", 5},  // exists now
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.tapé);
    Oublier();
    bool ouverte = true;
    Montrer(ModeEnregistrer, FichierPartie, [&](Sélection_partie& d) {
      d.Nom_fichier.Text = k.tapé;
      // Key code 13 is Enter.
      d.Nom_fichier.KeyDownEvent(13, 0);  // Enter performs OK
      EXPECT_EQ(d.Nom_fichier.Text, k.montré);
      // A dialog still loaded after OK means the name was refused.
      ouverte = prog.app.EstChargée(&d);
      if (ouverte) d.Bouton_annuler_Click();
    });
    EXPECT_EQ(ouverte, k.message != 0);
    if (k.message) {
      EXPECT_EQ(t.shell.DernierMessage().texte, Message(prog, k.message));
    }
  }
  EXPECT_TRUE(fichiers::Existe(t.Fichier("partie.CAO")));
  // The refused "a/b" created no folder "a".
  EXPECT_FALSE(std::filesystem::exists(t.Fichier("a")));
  // After the successful save the game is no longer running.
  EXPECT_EQ(c.Etape, EtapeAucune);
}

// A name is refused where it is typed when the file could not be written or named afterwards: its
// hidden copy's longer name must fit the system's 255, and a setup file's name goes into the
// saved games, which hold code page 1252 only.
TEST_F(DialogueFichiers, ANameTooLongForItsCopyOrASetupNameOutsideTheCodePageIsRefused) {
  struct Cas {
    const char* quoi;
    int16_t type;
    std::string nom;  // without its extension
    bool refusé;
  };
  // The longest name with its extension that leaves room for its temporary's (236 bytes).
  constexpr int kPlusLong = NAME_MAX - static_cast<int>(fichiers::kPlaceTemporaire);
  // An even limit lets (kPlusLong − 4) / 2 two-byte "é" fill exactly kPlusLong − 4 bytes.
  static_assert(kPlusLong % 2 == 0);
  // With its 4-byte extension, the first name fills kPlusLong exactly and the second passes it by
  // one byte. 251 + ".SCO" makes 255 bytes, which is still over kPlusLong. Cyrillic is refused
  // only for a setup name.
  const Cas cas[] = {
      {"the longest", FichierPartie, Répété("n", kPlusLong - 4), false},
      {"one byte more", FichierPartie, Répété("n", kPlusLong - 3), true},
      {"255 bytes", FichierParamètres, Répété("n", 251), true},
      {"accents count in bytes", FichierPartie, Répété("é", (kPlusLong - 4) / 2), false},
      {"accents beyond the limit", FichierParamètres, Répété("é", (kPlusLong - 4) / 2 + 1), true},
      {"a setup name in Cyrillic", FichierParamètres, "Жюль", true},
      {"a saved game in Cyrillic", FichierPartie, "Жюль", false},
      {"a setup name in the code page", FichierParamètres, "Côtes d'Œuvre", false},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    const std::string extension = k.type == FichierPartie ? ".CAO" : ".SCO";
    // A game must be running to be saved, and a successful save ends it, so the next saved-game
    // case starts one again.
    if (k.type == FichierPartie && c.Etape == EtapeAucune) Jouer_étape(EtapeDrapeaux, NiveauFacile);
    Oublier();
    bool ouverte = true;
    Montrer(k.type == FichierPartie ? ModeEnregistrer : ModeEnregistrerAvecScores, k.type, [&](Sélection_partie& d) {
      d.Nom_fichier.Text = k.nom;
      d.Bouton_OK_Click();
      ouverte = prog.app.EstChargée(&d);
      if (ouverte) d.Bouton_annuler_Click();
    });
    EXPECT_EQ(ouverte, k.refusé);
    // The file exists exactly when the name was accepted.
    EXPECT_EQ(fichiers::Existe(t.Fichier(k.nom + extension)), !k.refusé);
    if (k.refusé) {
      ASSERT_EQ(t.shell.messages.size(), 1u);
      // rfind(..., 0) == 0 checks that the box begins with message 3 followed by the line end.
      EXPECT_EQ(t.shell.messages[0].texte.rfind(Message(prog, 3) + c.FinDeLigne, 0), 0u) << t.shell.messages[0].texte;
      EXPECT_EQ(t.shell.messages[0].titre, Message(prog, 4));
    }
  }
}

// OK with nothing selected shows message 7 for a saved game and 10 for a setup file, both under
// title 8.
TEST_F(DialogueFichiers, OpeningWithNothingSelectedSaysWhatToPick) {
  for (const auto& [type, message] : {std::pair<int16_t, int>{FichierPartie, 7}, {FichierParamètres, 10}}) {
    Oublier();
    Montrer(ModeOuvrir, type, [](Sélection_partie& d) {
      d.Bouton_OK_Click();
      // The dialog stays open after that message, so it is cancelled to let Montrer return.
      d.Bouton_annuler_Click();
    });
    EXPECT_EQ(t.shell.DernierMessage().texte, Message(prog, message));
    EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 8));
  }
}

// In save mode a double-click copies the file name into the name box. In open mode it tries to
// open the file, and a missing one brings a box titled with message 28.
TEST_F(DialogueFichiers, ADoubleClickNamesTheFileToSaveOrOpensIt) {
  Montrer(ModeEnregistrer, FichierParamètres, [](Sélection_partie& d) {
    d.Fichier.SetFileName("ORVANE.SCO");
    d.Fichier.DblClickEvent();
    EXPECT_EQ(d.Nom_fichier.Text, "ORVANE.SCO");
    d.Bouton_annuler_Click();
  });
  Oublier();
  Montrer(ModeOuvrir, FichierPartie, [](Sélection_partie& d) {
    d.Fichier.SetFileName("absente.CAO");
    d.Fichier.DblClickEvent();  // tries to open it
    d.Bouton_annuler_Click();
  });
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 28));
}

TEST_F(DialogueFichiers, OnlyASuccessfulOkCountsAsDone) {
  for (auto sortie : {std::function<void(Sélection_partie&)>(),  // unloaded by the program
                      std::function<void(Sélection_partie&)>([](Sélection_partie& d) { d.FermetureDemandée(); })}) {
    // The flag is set to true beforehand, so each way out must clear it.
    c.RésultatSélection = true;
    Montrer(ModeEnregistrer, FichierParamètres, sortie);
    EXPECT_FALSE(c.RésultatSélection);
    EXPECT_EQ(prog.app.Chargée<Sélection_partie>(), nullptr);
  }
  c.RésultatSélection = true;
  Montrer(ModeEnregistrer, FichierParamètres, [](Sélection_partie& d) { d.Bouton_annuler_Click(); });
  EXPECT_FALSE(c.RésultatSélection);
  // Only an OK that writes the file leaves the result true.
  Montrer(ModeEnregistrerAvecScores, FichierParamètres, [](Sélection_partie& d) {
    d.Nom_fichier.Text = "Mien";
    d.Bouton_OK_Click();
  });
  EXPECT_TRUE(c.RésultatSélection);
  EXPECT_TRUE(fichiers::Existe(t.Fichier("Mien.SCO")));
}

}  // namespace
}  // namespace orvane::test
