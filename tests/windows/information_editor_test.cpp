// The sheet editor: its moves, what a save writes, the length refused, and its closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text.h"
#include "support/autre_copie.h"
#include "support/engine_fixture.h"
#include "windows/information_editor.h"
#include "windows/information_file.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class Editeur : public test::Moteur {
 protected:
  Edition& Ouvrir() { return prog.app.Obtenir<Edition>(prog); }
  std::string Octets() { return *fichiers::Lire(c.CheminsInfo[1]); }
  std::string Emplacement(const std::string& octets, int n) {
    return octets.substr(static_cast<std::size_t>(n - 1) * kTailleFiche, kTailleFiche);
  }
  std::string Message_longueur(int n) {
    return "Erreur à l'enregistrement de cette fiche ; la longueur de l'enregistrement est de " + std::to_string(n) +
           " pour un maximum autorisé de 650";
  }
};

TEST_F(Editeur, OpensOnTheFirstRecordCentredOnTheWorkArea) {
  Edition& e = Ouvrir();
  EXPECT_EQ(e.Caption, Message(prog, 179));
  EXPECT_EQ(c.FicheEditée, 1);
  EXPECT_EQ(e.LBL_Pays.Text, "Département : " + c.Provinces[1].Nom);
  EXPECT_EQ(e.TXT_INFOS.Text, Fiche_par_défaut(prog, 1).Texte);
  for (const forms::Control* b : {&e.BTN_Up, &e.BTN_Left, &e.BTN_Right, &e.BTN_Down, &e.BTN_quit, &e.TXT_INFOS})
    EXPECT_TRUE(b->Visible) << b->Name();
  EXPECT_EQ(e.Left, (1280 - 416) / 2);
  EXPECT_EQ(e.Top, (984 - 435) / 2);
}

// Unchanged records move freely and write nothing; previous stops at 1, next at 110.
TEST_F(Editeur, MovesWithoutChangesWriteNothing) {
  Edition& e = Ouvrir();
  const std::string avant = Octets();
  struct Pas {
    void (Edition::*bouton)();
    int16_t attendue;
  };
  const Pas pas[] = {{&Edition::BTN_Left_Click, 1}, {&Edition::BTN_Right_Click, 2}, {&Edition::BTN_Down_Click, 110},
                     {&Edition::BTN_Right_Click, 110}, {&Edition::BTN_Left_Click, 109}, {&Edition::BTN_Up_Click, 1}};
  for (const Pas& p : pas) {
    (e.*p.bouton)();
    EXPECT_EQ(c.FicheEditée, p.attendue);
    EXPECT_EQ(e.TXT_INFOS.Text, Fiche_par_défaut(prog, p.attendue).Texte);
  }
  EXPECT_EQ(Octets(), avant);
  EXPECT_TRUE(t.shell.messages.empty());
}

TEST_F(Editeur, AChangedRecordIsSavedBeforeTheMoveAndPreviousOnTheFirstStays) {
  Edition& e = Ouvrir();
  e.TXT_INFOS.Text = "Nouveau texte";
  e.BTN_Left_Click();
  EXPECT_EQ(c.FicheEditée, 1);
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 1), (Fiche{"Département : " + c.Provinces[1].Nom, "Nouveau texte"}));
  EXPECT_EQ(e.TXT_INFOS.Text, "Nouveau texte");

  // The title alone counts as a change.
  e.BTN_Down_Click();
  e.LBL_Pays.Text = "Titre seul";
  e.BTN_Right_Click();
  EXPECT_EQ(c.FicheEditée, 110);
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 110)->Nom, "Titre seul");
  e.BTN_Up_Click();
  EXPECT_EQ(c.FicheEditée, 1);
  EXPECT_EQ(e.TXT_INFOS.Text, "Nouveau texte");
}

// 646 characters of title and text are saved; one more is refused with the bytes it would take,
// a line break counting two, and the player stays on the record with the text.
TEST_F(Editeur, TheLengthCountsTheBytesOfTheFile) {
  Edition& e = Ouvrir();
  e.BTN_Right_Click();
  const std::string avant = Octets();
  std::string lignes;
  for (int k = 0; k < 100; ++k) lignes += "é\nà\n";  // a line break typed as one character
  lignes += std::string(646 - 5 - 600, 'x');
  e.LBL_Pays.Text = "Titre";
  e.TXT_INFOS.Text = lignes + "y";
  e.BTN_Right_Click();
  EXPECT_EQ(c.FicheEditée, 2);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message_longueur(651));
  EXPECT_EQ(t.shell.DernierMessage().style, StyleInformation);
  EXPECT_EQ(t.shell.DernierMessage().titre, "Erreur...");
  EXPECT_EQ(e.TXT_INFOS.Text, lignes + "y");
  EXPECT_EQ(Octets(), avant);

  e.TXT_INFOS.Text = lignes;
  e.BTN_Right_Click();
  EXPECT_EQ(c.FicheEditée, 3);
  EXPECT_EQ(t.shell.messages.size(), 1u);
  const std::string après = Octets();
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 2), (Fiche{"Titre", texte::AvecCRLF(lignes)}));
  // Slot 2 alone changed.
  EXPECT_EQ(après.substr(0, kTailleFiche), avant.substr(0, kTailleFiche));
  EXPECT_EQ(après.substr(2 * kTailleFiche), avant.substr(2 * kTailleFiche));
}

TEST_F(Editeur, QuittingSavesOrStaysOpenWhenTheSaveFails) {
  Editer_fiches(prog);  // the test player closes it at once
  t.shell.actionsModales["Edition"] = [this](forms::Form& f) {
    auto& e = static_cast<Edition&>(f);
    e.TXT_INFOS.Text = std::string(700, 'a');
    e.BTN_quit_Click();
    EXPECT_TRUE(prog.app.EstChargée(&e));
    EXPECT_EQ(t.shell.DernierMessage().texte, Message_longueur(4 + 700 + texte::Len(e.LBL_Pays.Text)));
    e.TXT_INFOS.Text = "Court";
    e.BTN_quit_Click();
    EXPECT_FALSE(prog.app.EstChargée(&e));
  };
  Editer_fiches(prog);
  EXPECT_EQ(t.shell.NombreMontrées("Edition"), 2);
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 1)->Texte, "Court");
}

// Closed from its title bar: the change is saved as by its own button, and a save that fails
// keeps it open.
TEST_F(Editeur, ClosedFromItsTitleBarItSavesAndCloses) {
  Edition& e = Ouvrir();
  e.BTN_Down_Click();
  e.TXT_INFOS.Text = std::string(700, 'a');
  e.FermetureDemandée();
  EXPECT_TRUE(prog.app.EstChargée(&e));
  e.TXT_INFOS.Text = "Fin";
  e.FermetureDemandée();
  EXPECT_FALSE(prog.app.EstChargée(&e));
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 110)->Texte, "Fin");
}

// Without its file the editor says so, that it cannot open and where the file was looked for
// (not that the sheets will stay empty, which is the sheet's own message), closes, and makes no file.
TEST_F(Editeur, AMissingFileClosesTheEditorAndCreatesNothing) {
  ASSERT_TRUE(fichiers::Supprimer(c.CheminsInfo[1]));
  Editer_fiches(prog);
  EXPECT_EQ(t.shell.NombreMontrées("Edition"), 0);
  EXPECT_EQ(Nombre_messages(103), 0);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_NE(t.shell.DernierMessage().texte.find(c.CheminsInfo[1]), std::string::npos);
  EXPECT_NE(t.shell.DernierMessage().texte.find("ne peut pas s'ouvrir"), std::string::npos);
  EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 179));
  EXPECT_EQ(prog.app.Trouver("Edition"), nullptr);
  EXPECT_FALSE(fichiers::Existe(c.CheminsInfo[1]));
}

// Refusing to abandon the game keeps it behind the editor, and its clicks still answer.
TEST_F(Editeur, AGameKeptBehindTheEditorGoesOn) {
  Jouer_étape(EtapeProvinces, 2);
  Répondre_juste();
  t.shell.Répondre(RéponseNon);
  t.shell.actionsModales["Edition"] = [](forms::Form& f) { static_cast<Edition&>(f).BTN_quit_Click(); };
  E().MenuCarnetier_Click();
  EXPECT_EQ(t.shell.NombreMontrées("Edition"), 1);
  EXPECT_EQ(c.Etape, EtapeProvinces);
  const int16_t restants = c.ProvincesRestantes;
  Répondre_juste();
  EXPECT_EQ(c.ProvincesRestantes, restants - 1);

  // Abandoned: the map with no game.
  E().MenuCarnetier_Click();
  EXPECT_EQ(c.Etape, EtapeAucune);
  EXPECT_EQ(t.shell.NombreMontrées("Edition"), 2);
}

// A read-only file: the player is told the file cannot be written (not a length under 650), stays
// on the record, and can still leave: the first close keeps the editor open as any failed save
// does, the second asks whether to leave without saving. Both ways of closing behave alike.
TEST_F(Editeur, AReadOnlyFileSaysWhatFailedAndTheSecondCloseMayLeave) {
  struct Cas {
    const char* quoi;
    void (Edition::*fermer)();
  };
  const Cas cas[] = {{"its button", &Edition::BTN_quit_Click}, {"its title bar", &Edition::FermetureDemandée}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    Oublier();
    fs::permissions(c.CheminsInfo[1], fs::perms::owner_read | fs::perms::group_read);
    const std::string avant = Octets();
    const std::string échec = Message(prog, 134) + c.CheminsInfo[1] + " ! " + c.FinDeLigne + Message(prog, 135);
    Edition& e = Ouvrir();
    e.TXT_INFOS.Text = "Texte qui ne sera pas gardé";
    e.BTN_Right_Click();
    EXPECT_EQ(c.FicheEditée, 1);
    ASSERT_EQ(t.shell.messages.size(), 1u);
    EXPECT_EQ(t.shell.DernierMessage().texte, échec);

    (e.*k.fermer)();
    EXPECT_TRUE(prog.app.EstChargée(&e));
    EXPECT_EQ(t.shell.messages.size(), 2u);
    t.shell.Répondre(RéponseOk);
    t.shell.Répondre(RéponseNon);
    (e.*k.fermer)();
    ASSERT_EQ(t.shell.messages.size(), 4u);
    EXPECT_EQ(t.shell.messages[2].texte, échec);
    EXPECT_EQ(t.shell.DernierMessage().style, StyleQuestion);
    EXPECT_EQ(t.shell.DernierMessage().titre, Message(prog, 179));
    EXPECT_TRUE(prog.app.EstChargée(&e)) << "Non keeps the player's text in the editor";
    EXPECT_EQ(e.TXT_INFOS.Text, "Texte qui ne sera pas gardé");
    t.shell.Répondre(RéponseOk);
    t.shell.Répondre(RéponseOui);
    (e.*k.fermer)();
    EXPECT_FALSE(prog.app.EstChargée(&e));
    EXPECT_EQ(Octets(), avant);
    fs::permissions(c.CheminsInfo[1], fs::perms::owner_write, fs::perm_options::add);
    prog.app.Purger();
  }
}

// Another copy of the game is saving the same sheet for longer than the editor waits: the player
// is told so (not that the file cannot be written), stays on the record with the text, and saves
// once the other copy is done.
TEST_F(Editeur, ASheetAnotherCopyIsSavingIsSavedOnceItIsDone) {
  Edition& e = Ouvrir();
  e.TXT_INFOS.Text = "Mon texte";
  const std::string avant = Octets();
  test::EmplacementTenu autre(c.CheminsInfo[1], 1);
  ASSERT_TRUE(autre.Tenu());
  e.BTN_Right_Click();
  EXPECT_EQ(c.FicheEditée, 1);
  EXPECT_EQ(e.TXT_INFOS.Text, "Mon texte");
  EXPECT_EQ(Octets(), avant);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  const std::string dit = t.shell.DernierMessage().texte;
  EXPECT_EQ(dit.rfind(c.CheminsInfo[1] + " est en cours d'écriture par une autre copie du jeu", 0), 0u) << dit;

  autre.Lâcher();
  e.BTN_Right_Click();
  EXPECT_EQ(c.FicheEditée, 2);
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 1)->Texte, "Mon texte");
  EXPECT_EQ(t.shell.messages.size(), 1u);
}

// Another copy of the game saved the same sheet while this editor had it: nothing is written, the
// player is told and keeps the text; saving again then replaces the other copy's text knowingly.
TEST_F(Editeur, ASheetChangedByAnotherCopyIsNotOverwrittenUnawares) {
  Edition& e = Ouvrir();
  e.BTN_Right_Click();
  ASSERT_EQ(test::Autre_copie_enregistre(c.CheminsInfo[1], 2, {"Autre copie", "Son texte"}), EcritureFiche::Faite);
  const std::string avant = Octets();
  e.TXT_INFOS.Text = "Mon texte";
  e.BTN_Right_Click();
  EXPECT_EQ(c.FicheEditée, 2);
  EXPECT_EQ(e.TXT_INFOS.Text, "Mon texte");
  EXPECT_EQ(Octets(), avant);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_NE(t.shell.DernierMessage().texte.find("autre copie du jeu"), std::string::npos);

  e.BTN_Right_Click();
  EXPECT_EQ(c.FicheEditée, 3);
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 2)->Texte, "Mon texte");

  // A record saved without a move is measured against what this editor wrote.
  e.BTN_Down_Click();
  e.TXT_INFOS.Text = "Un";
  e.BTN_Right_Click();
  e.TXT_INFOS.Text = "Deux";
  e.BTN_Right_Click();
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 110)->Texte, "Deux");
  EXPECT_EQ(t.shell.messages.size(), 1u);
}

}  // namespace
}  // namespace orvane
