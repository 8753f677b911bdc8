// The statistics export: its lines, its number format, and where the file goes when a folder
// does not take it.
#include "windows/statistics_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/text.h"
#include "support/geographie_statistiques.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

std::string Golden(const std::string& nom) {
  return fichiers::Lire(std::string(ORVANE_SOURCE_DIR) + "/tests/support/golden/" + nom).value_or("<absent>");
}

TEST(ZérosEnEspaces, LeadingZerosBecomeSpacesAndAllZerosShowOneZero) {
  const std::pair<std::string, std::string> cas[] = {
      {"000012", "    12"}, {"000000", "     0"}, {"000007", "     7"}, {"100000", "100000"},
      {"1234567", "1234567"}, {"0000000", "0000000"}, {"", ""}, {"00", "00"}, {"0a0", " a0"},
  };
  for (const auto& [texte, attendu] : cas) EXPECT_EQ(Zéros_en_espaces(texte), attendu) << texte;
}

class ExportStatistiques : public testing::Test {
 protected:
  ExportStatistiques() {
    EXPECT_TRUE(t.ChargerMessages());
    test::RemplirGéographie(c);
    test::GarderEnJeu(t.prog, 3);
    c.DossierSauvegarde = sauvegardes.chemin();
  }
  // Counts where a stage start would: a province's total over its stages.
  void Perdre(int p, int étape, int32_t points, bool trouvée) {
    c.Provinces[p].PointsPerdus[étape] = points;
    c.Provinces[p].PointsPerdus[0] += points;
    c.Provinces[p].TrouvéeEtape[étape] = trouvée;
  }
  std::string Fichier(const std::string& dossier) const {
    return fichiers::Lire(dossier + "/ORVA_STA.TXT").value_or("<absent>");
  }

  test::ProgrammeDeTest t;
  Communs& c = t.prog.communs;
  test::DossierTemporaire sauvegardes;
};

// Every kind of value: the example line (7 in the provinces stage after three wrong answers, found
// at the first try in the flags stage, never asked in the towns stage), a million and more, found
// at no cost, never found; items out of play are absent even when they cost points.
TEST_F(ExportStatistiques, AGameOfThreeStagesMatchesItsGoldenFile) {
  Perdre(1, EtapeProvinces, 7, true);
  Perdre(1, EtapeDrapeaux, 0, true);
  Perdre(2, EtapeProvinces, 0, true);
  Perdre(2, EtapeDrapeaux, 1023, true);
  Perdre(2, EtapeVilles, 12, true);
  Perdre(3, EtapeProvinces, 1234567, true);
  Perdre(3, EtapeVilles, 0, true);
  Perdre(50, EtapeProvinces, 5000, false);
  c.Régions[1].PointsPerdus = 3;
  c.Régions[1].Trouvée = true;
  c.Régions[20].PointsPerdus = 9999;
  c.Villes[1].Trouvée = true;
  c.Villes[2].PointsPerdus = 5;
  c.Villes[2].Trouvée = true;
  c.Villes[111].PointsPerdus = 2;
  c.Villes[111].Trouvée = true;
  c.Villes[112].PointsPerdus = 40;
  c.Villes[113].Trouvée = true;
  c.Villes[200].PointsPerdus = 999;

  const std::string chemin = Enregistrer_statistiques(t.prog);
  EXPECT_EQ(chemin, t.Fichier("ORVA_STA.TXT"));
  EXPECT_EQ(Fichier(t.dossier.chemin()), Golden("statistiques_partie.txt"));
  // The towns ranking is the last one made.
  EXPECT_EQ(c.Classement[1], 112);
}

// Only the provinces stage: every other stage of a province, every region and every town shows
// hyphens.
TEST_F(ExportStatistiques, AProvincesOnlyGameShowsHyphensElsewhere) {
  c.OrdreEtapes = {0, 1, 0, 0, 0};
  Perdre(1, EtapeProvinces, 7, true);
  Perdre(2, EtapeProvinces, 0, true);
  Enregistrer_statistiques(t.prog);
  EXPECT_EQ(Fichier(t.dossier.chemin()), Golden("statistiques_provinces_seules.txt"));
}

// The TAB of every line of a section stands in one column, five characters past the longest
// label of the whole table, which here is out of play; characters count, not bytes.
TEST_F(ExportStatistiques, LabelsArePaddedToTheLongestLabelPlusFive) {
  const auto lignes = Lignes_statistiques(t.prog);
  ASSERT_EQ(lignes.size(), 1u + 3 + 3 + 2 + 3 + 7);
  EXPECT_EQ(lignes[1], "Éauze-la-Dorée" + std::string(26 - 14 + 5, ' ') + "\t------\t------\t------");
  EXPECT_EQ(lignes[2], "Bâle" + std::string(27, ' ') + "\t------\t------\t------");
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(texte::InStr(1, lignes[k], "\t"), 32u) << lignes[k];
  for (int k = 7; k <= 8; ++k) EXPECT_EQ(texte::InStr(1, lignes[k], "\t"), 26u) << lignes[k];
  for (int k = 12; k <= 18; ++k) EXPECT_EQ(texte::InStr(1, lignes[k], "\t"), 61u) << lignes[k];
}

// The player exports twice: the file is replaced, and nothing that did not change differs.
TEST_F(ExportStatistiques, ASecondExportReplacesTheFileWithTheSameBytes) {
  Perdre(1, EtapeProvinces, 7, true);
  ASSERT_TRUE(fichiers::Remplacer(t.Fichier("ORVA_STA.TXT"), std::string(5000, 'x')));
  Enregistrer_statistiques(t.prog);
  const std::string premier = Fichier(t.dossier.chemin());
  Enregistrer_statistiques(t.prog);
  EXPECT_EQ(Fichier(t.dossier.chemin()), premier);
  EXPECT_LT(premier.size(), 5000u);
  EXPECT_TRUE(t.shell.messages.empty());
}

// An installed game cannot write beside itself: the saves folder takes the file. When neither
// folder takes it, the player is told which file failed, and nothing is announced.
TEST_F(ExportStatistiques, AnUnwritableProgramFolderSendsTheFileToTheSavesFolder) {
  c.DossierProgramme = t.dossier / "absent";
  EXPECT_EQ(Enregistrer_statistiques(t.prog), sauvegardes / "ORVA_STA.TXT");
  EXPECT_EQ(Fichier(sauvegardes.chemin()).substr(0, 23), "Recherche des provinces");

  c.DossierSauvegarde = sauvegardes / "absent aussi";
  EXPECT_EQ(Enregistrer_statistiques(t.prog), "");
  ASSERT_EQ(t.shell.messages.size(), 1u);
  const auto& m = t.shell.DernierMessage();
  EXPECT_EQ(m.texte, Message(t.prog, 134) + sauvegardes / "absent aussi/ORVA_STA.TXT" + " ! \r\n" + Message(t.prog, 135));
  EXPECT_EQ(m.style, StyleInformation);
  EXPECT_EQ(m.titre, Message(t.prog, 46));
}

// The export the player made read-only is refused with its path, and no other copy is written in
// the saves folder in its place; checked by its mode, so that root is refused too.
TEST_F(ExportStatistiques, AReadOnlyExportIsRefusedAndLeftAsItWas) {
  namespace fs = std::filesystem;
  const std::string chemin = t.Fichier("ORVA_STA.TXT");
  ASSERT_TRUE(fichiers::Remplacer(chemin, "à garder"));
  fs::permissions(chemin, fs::perms::owner_read);
  EXPECT_EQ(Enregistrer_statistiques(t.prog), "");
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.DernierMessage().texte, Message(t.prog, 134) + chemin + " ! \r\n" + Message(t.prog, 135));
  EXPECT_EQ(Fichier(t.dossier.chemin()), "à garder");
  EXPECT_EQ(fs::status(chemin).permissions(), fs::perms::owner_read);
  EXPECT_FALSE(fichiers::Existe(sauvegardes / "ORVA_STA.TXT"));
}

}  // namespace
}  // namespace orvane
