// The sheet editor on screen: what the player types keeps its French spacing, and a sheet taller
// than its box says so with a scroll bar.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>

#include "platform/files.h"
#include "startup/geography.h"
#include "state/programme.h"
#include "tests/support/programme_de_test.h"
#include "tests/toolkit/outils.h"
#include "toolkit/boucle.h"
#include "windows/information_editor.h"
#include "windows/information_file.h"

namespace orvane {
namespace {

class EditeurAffiché : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.ChargerMessages());
    Charger_provinces(prog);
    Charger_capitales(prog);
    Charger_régions(prog);
    Charger_autres_villes(prog);
    prog.services.shell = &boucle.shell();
    prog.communs.CheminsInfo = {"", t.Fichier("ORVANE.INF")};
  }
  // The information file with `première` as its first sheet and the default sheets after it.
  void Fichier(const Fiche& première) {
    std::string octets = *Encoder_fiche(première);
    for (int16_t n = 2; n <= kNbProvinces; ++n) octets += *Encoder_fiche(Fiche_par_défaut(prog, n));
    ASSERT_TRUE(fichiers::Remplacer(prog.communs.CheminsInfo[1], octets));
  }
  Edition& Montrer() {
    Edition& e = prog.app.Obtenir<Edition>(prog);
    boucle.shell().Montrer(e, false);
    return e;
  }
  QPlainTextEdit* Boîte(const Edition& e) { return dynamic_cast<QPlainTextEdit*>(boucle.rendu().Widget(e.TXT_INFOS)); }

  test::ProgrammeDeTest t;
  Programme& prog = t.prog;
  toolkit::BoucleQt boucle{prog.app};
};

// French puts a no-break space before ":", "!" and "?": a key typed anywhere in the sheet must
// leave every one of them as it was, or the next save changes the whole sheet.
TEST_F(EditeurAffiché, TypingKeepsTheNoBreakSpaces) {
  const std::string texte = "Préfecture\u00a0: Aube\r\nQuelle vue\u00a0!\r\nEt après\u00a0?";
  Fichier({"Département\u00a0: Aube", texte});
  Edition& e = Montrer();
  QPlainTextEdit* boîte = Boîte(e);
  ASSERT_NE(boîte, nullptr);
  boîte->setFocus();
  boîte->moveCursor(QTextCursor::End);
  QKeyEvent touche(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QCoreApplication::sendEvent(boîte, &touche);
  EXPECT_EQ(e.TXT_INFOS.Text, texte + "x");
}

// The default sheet runs past the box with this desktop's fonts: the bar tells the player that
// the region's line is below; a short sheet has none.
TEST_F(EditeurAffiché, ASheetTallerThanItsBoxShowsAScrollBar) {
  Fiche haute = Fiche_par_défaut(prog, 1);
  for (int k = 0; k < 6; ++k) haute.Texte += "Note " + std::to_string(k) + "\r\n";
  Fichier(haute);
  Edition& e = Montrer();
  QPlainTextEdit* boîte = Boîte(e);
  ASSERT_NE(boîte, nullptr);
  EXPECT_TRUE(toolkit::test::Attendre([&] { return boîte->verticalScrollBar()->isVisible(); }))
      << "a sheet of " << std::count(haute.Texte.begin(), haute.Texte.end(), '\n') << " lines shows no scroll bar";
  EXPECT_FALSE(boîte->horizontalScrollBar()->isVisible()) << "long lines wrap";

  e.TXT_INFOS.Text = "Court";
  boucle.rendu().Synchroniser();
  EXPECT_TRUE(toolkit::test::Attendre([&] { return !boîte->verticalScrollBar()->isVisible(); }));
}

}  // namespace
}  // namespace orvane
