// The information sheet: where it opens beside its province, what it shows, and its ring.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/graphismes.h"
#include "mainwindow/town_markers.h"
#include "support/autre_copie.h"
#include "support/engine_fixture.h"
#include "windows/information_file.h"
#include "windows/information_sheet.h"

namespace orvane {
namespace {

// Right of the outline, else left of it, else at 10; both tests are strict.
TEST(PlaceFiche, RightElseLeftElseTen) {
  struct Cas {
    const char* quoi;
    int x0, largeurPays, largeurEcran, attendu;
  };
  const Cas cas[] = {
      {"room on the right", 100, 50, 1024, 160},
      {"right edge one short of the screen's", 581, 50, 1024, 641},
      {"right edge on the screen's: left", 582, 50, 1024, 190},
      {"left edge at 1", 393, 700, 1024, 1},
      {"left edge at 0: at 10", 392, 700, 1024, 10},
      {"no room either side", 300, 400, 800, 10},
  };
  for (const Cas& k : cas) EXPECT_EQ(Gauche_fiche(k.x0, k.largeurPays, 382, k.largeurEcran), k.attendu) << k.quoi;
}

class Fiche_ : public test::Moteur {
 protected:
  // A screen narrow enough for the sheet to go left of the eastern provinces; the map scrolls.
  void Avant_chargement() override {
    t.affichage.largeur = 600;
    t.affichage.hauteur = 600;
    t.affichage.zone = {0, 0, 600, 560};
  }
  void SetUp() override {
    test::Moteur::SetUp();
    if (IsSkipped()) return;
    t.shell.actionsModales["Pompe"] = [this](forms::Form& f) {
      auto& p = static_cast<Pompe&>(f);
      vue = {p.Caption, p.LBL_Pays.Caption, p.TXT_INFOS.Text, p.IMG_Drapeau.Picture(), p.Left, p.Top,
             p.IMG_Drapeau.Left, p.IMG_Drapeau.Top, p.TXT_INFOS.Top, p.TXT_INFOS.Height,
             E().rond(c.ProvinceFiche).Visible, E().rond(c.ProvinceFiche).Picture().chemin};
      if (fermerParLaBarre)
        f.app().Unload(f);
      else
        p.BTN_OK_Click();
    };
  }
  // The sheet of province i as a click in revision opens it.
  void Ouvrir(int16_t i) {
    if (c.Etape != EtapeRévision) E().Menu_révision_Click();
    Oublier();
    vue = {};
    Cliquer_province(i);
  }
  // Screen x of province i's outline.
  int X0(int16_t i) { return E().Left + E().Carte.Left + E().Inv(i).Left; }

  struct Vue {
    std::string titre, pays, texte;
    forms::Picture drapeau;
    int left = 0, top = 0, drapeauLeft = 0, drapeauTop = 0, texteTop = 0, texteHauteur = 0;
    bool anneauVisible = false;
    std::string anneau;
  } vue;
  bool fermerParLaBarre = false;
};

TEST_F(Fiche_, OpensBesideItsProvinceOnEitherSideAndFollowsTheScroll) {
  int16_t ouest = 1, est = 1;
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    if (c.Provinces[i].X < c.Provinces[ouest].X) ouest = i;
    if (c.Provinces[i].X + E().Inv(i).Width > c.Provinces[est].X + E().Inv(est).Width) est = i;
  }
  Ouvrir(ouest);
  EXPECT_EQ(vue.left, X0(ouest) + E().Inv(ouest).Width + 10);
  Ouvrir(est);
  ASSERT_GE(X0(est) + E().Inv(est).Width + 10 + 382, c.LargeurEcran);
  EXPECT_EQ(vue.left, X0(est) - 10 - 382);
  EXPECT_EQ(vue.top, (c.BasZoneDeTravail - 493) / 2);

  // Scrolled to the east, the eastern province moves left on the screen and its sheet with it.
  ASSERT_TRUE(E().barre_h.Visible);
  const int avant = vue.left;
  ASSERT_GT(avant, 20);
  E().barre_h.SetValue(std::min(E().barre_h.Max, 20));
  ASSERT_GT(E().barre_h.Value(), 0);
  Ouvrir(est);
  EXPECT_EQ(vue.left, avant - E().barre_h.Value());
}

TEST_F(Fiche_, ShowsTheProvinceNameItsFlagAndItsRecordText) {
  const int16_t i = 57;
  ASSERT_EQ(test::Autre_copie_enregistre(c.CheminsInfo[1], i, {"Un titre changé", "Première ligne\r\nDeuxième"}),
            EcritureFiche::Faite);
  Ouvrir(i);
  EXPECT_EQ(vue.titre, Message(prog, 114));
  EXPECT_EQ(vue.pays, c.Provinces[i].Nom);
  EXPECT_EQ(vue.texte, "Première ligne\r\nDeuxième");
  const forms::Picture drapeau = prog.app.Obtenir<Graphismes>(prog).Drapeau(i).Picture();
  EXPECT_EQ(vue.drapeau, drapeau);
  EXPECT_EQ(vue.drapeauTop, 8 + 25 + 5);
  EXPECT_EQ(vue.drapeauLeft, (382 - drapeau.width) / 2);
  EXPECT_EQ(vue.texteTop, 38 + drapeau.height + 5);
  EXPECT_EQ(vue.texteHauteur, 464 - vue.texteTop - 5);
  // The ring marks the province while the sheet is open, then takes back the look of revision.
  EXPECT_TRUE(vue.anneauVisible);
  EXPECT_EQ(vue.anneau, E().Rondcible.Picture().chemin);
  EXPECT_EQ(E().rond(i).Picture(), E().RondPref(0).Picture());
  EXPECT_EQ(prog.app.Trouver("Pompe"), nullptr);

  // The default sheet written at the load.
  Ouvrir(3);
  EXPECT_EQ(vue.texte, Fiche_par_défaut(prog, 3).Texte);
}

// A missing file: an empty sheet and the message, and the file is not made by reading it.
TEST_F(Fiche_, AMissingFileGivesAnEmptySheetAndMakesNoFile) {
  ASSERT_TRUE(fichiers::Supprimer(c.CheminsInfo[1]));
  Ouvrir(12);
  EXPECT_EQ(vue.pays, c.Provinces[12].Nom);
  EXPECT_EQ(vue.texte, "");
  EXPECT_EQ(Nombre_messages(103), 1);
  EXPECT_FALSE(fichiers::Existe(c.CheminsInfo[1]));
}

// Closed from its title bar, the sheet puts its ring back as OK does.
TEST_F(Fiche_, ClosedFromItsTitleBarItPutsTheRingBack) {
  E().Menu_révision_Click();
  const int16_t i = 40;
  c.ProvinceFiche = i;
  Placer_rond(prog, i, true, false);
  ASSERT_EQ(E().rond(i).Picture(), E().Rondcible.Picture());
  Pompe& p = prog.app.Obtenir<Pompe>(prog);
  EXPECT_TRUE(E().rond(i).Visible);
  p.FermetureDemandée();
  EXPECT_FALSE(prog.app.EstChargée(&p));
  EXPECT_EQ(E().rond(i).Picture(), E().RondPref(0).Picture());
}

}  // namespace
}  // namespace orvane
