/*
 * Tests the geography loaders and queries against a string table of rows. The fixture first adds a
 * generated whole country, then single rows that replace the generated ones with the same id, and
 * the four loaders fill the Communs tables of regions, provinces and towns. Vérifier_géographie
 * must name the first bad or absent row. The loaders must read any such value as 0, so no table
 * index leaves its range. The town queries scan Villes in index order, capitals first, and a last
 * test loads the shipped geographie.str.
 */
#include "startup/geography.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/files.h"
#include "platform/text.h"
#include "state/programme.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

TEST(Géographie, ExtraireChampSplitsAtEverySeparator) {
  struct Cas {
    const char* texte;
    int16_t n;
    const char* attendu;
  };
  // n counts fields from 1. Zero, a negative n or one past the last field gives an empty string,
  // and splitting only at '#' keeps multi-byte letters whole.
  const Cas cas[] = {
      {"a#b#c", 1, "a"},   {"a#b#c", 2, "b"},  {"a#b#c", 3, "c"},  {"a#b#c", 4, ""},
      {"a##c", 2, ""},     {"a##c", 3, "c"},   {"abc", 1, "abc"},  {"abc", 2, ""},
      {"", 1, ""},         {"a#b", 0, ""},     {"a#b", -1, ""},    {"#", 1, ""},
      {"#", 2, ""},        {"a#", 2, ""},      {"a#", 3, ""},      {"#b", 2, "b"},
      {"Évreux-sur-Sèze#Château#Île", 2, "Château"}, {"Évreux-sur-Sèze#Château#Île", 3, "Île"},
  };
  for (const Cas& c : cas) EXPECT_EQ(Extraire_champ(c.texte, c.n), c.attendu) << c.texte << " " << c.n;
}

// A whole country of rows: province i in region (i - 1) / 6 + 1, its capital, and the two other
// towns of each province in province order.
std::string Pays_entier() {
  std::string t;
  for (int i = 1; i <= kNbProvinces; ++i) {
    // Province i sits at (i, 2i) in region (i - 1) / 6 + 1: provinces 1 to 6 are in region 1 and
    // 110 is in region 19, so region 20 has none.
    t += std::to_string(2000 + i) + "\tProvince " + std::to_string(i) + "#0#" + std::to_string(i) + "#" +
         std::to_string(2 * i) + "#" + std::to_string((i - 1) / 6 + 1) + "\n";
    // Every capital at (100, 200), which loads as (96, 196).
    t += std::to_string(4000 + i) + "\tCapitale " + std::to_string(i) + "#100#200\n";
  }
  for (int r = 1; r <= kNbRégions; ++r) t += std::to_string(5000 + r) + "\tRégion " + std::to_string(r) + "#0#22#11\n";
  // Town v gets province (v - 111) / 2 + 1: towns 111 and 112 go to province 1, towns 329 and 330
  // to province 110.
  for (int v = 111; v <= kNbVilles; ++v)
    t += std::to_string(7100 + v - 110) + "\tVille " + std::to_string(v) + "#" + std::to_string((v - 111) / 2 + 1) +
         "#69#40\n";
  return t;
}

class Géo : public testing::Test {
 protected:
  // Later rows with the same id replace these, as the tests below rely on.
  Géo() { EXPECT_TRUE(p.prog.chaînes.Ajouter(Pays_entier())); }
  void Ligne(int id, const std::string& texte) { EXPECT_TRUE(p.prog.chaînes.Ajouter(std::to_string(id) + "\t" + texte)); }
  void ToutCharger() {
    Charger_régions(p.prog);
    Charger_provinces(p.prog);
    Charger_capitales(p.prog);
    Charger_autres_villes(p.prog);
  }
  test::ProgrammeDeTest p{false};
  // Bound after p, since members are initialised in declaration order.
  Communs& c = p.prog.communs;
};

TEST_F(Géo, LoadersFillTheFourTablesFromTheirRows) {
  Ligne(2007, "Valmoreau#0#312#148#7");
  Ligne(4001, "Sentrelle#377#201");
  Ligne(5003, "Hautes-Brandelles#0#120#64");
  Ligne(7101, "Mirevaux-le-Bas#54#402#377");
  ToutCharger();

  const DonnéesProvince& pr = c.Provinces[7];
  EXPECT_EQ(pr.Nom, "Valmoreau");
  EXPECT_EQ(pr.NuméroCarte, 0);
  EXPECT_EQ(pr.X, 312);
  EXPECT_EQ(pr.Y, 148);
  EXPECT_EQ(pr.NuméroRégion, 7);

  // The marker's top-left corner: 4 pixels up and left of the town's point.
  const DonnéesVille& cap = c.Villes[1];
  EXPECT_EQ(cap.Nom, "Sentrelle");
  EXPECT_EQ(cap.X, 373);
  EXPECT_EQ(cap.Y, 197);
  EXPECT_TRUE(cap.Capitale);
  EXPECT_EQ(cap.NuméroProvince, 1);

  const DonnéesRégion& rg = c.Régions[3];
  EXPECT_EQ(rg.Nom, "Hautes-Brandelles");
  EXPECT_EQ(rg.X, 120);
  EXPECT_EQ(rg.Y, 64);
  EXPECT_EQ(rg.NuméroCarte, 0);

  // Row 7101 is town 111, as the row is 7100 + (t - 110); its point is (402, 377).
  const DonnéesVille& v = c.Villes[111];
  EXPECT_EQ(v.Nom, "Mirevaux-le-Bas");
  EXPECT_EQ(v.NuméroProvince, 54);
  EXPECT_EQ(v.X, 398);
  EXPECT_EQ(v.Y, 373);
  EXPECT_FALSE(v.Capitale);
  // Generated row 7320 is untouched: (330 - 111) / 2 + 1 = 110.
  EXPECT_EQ(c.Villes[330].NuméroProvince, 110);
}

TEST_F(Géo, NumbersAreReadByTheirLeadingNumber) {
  Ligne(7101, "Val-d'Orne#82o#10#20");   // a letter glued to the province number
  Ligne(7102, "Brume#12o#4.5#6.5");      // 0.5 and 2.5 after the - 4: halves to even
  Ligne(7103, "Sans nombres#x#-#");      // no leading number reads as 0
  Ligne(7104, "Court#3");                // missing fields too
  Ligne(2001, "Moitiés#0.4#2.5#3.5#7.49");
  Ligne(5001, "Carte#300#0#0");          // a map beyond the one map reads as 0
  ToutCharger();
  struct Cas {
    int ville;
    int16_t province, x, y;
  };
  // Town 111: "82o" reads 82, and 10, 20 become 6, 16. Missing or unreadable coordinates read 0
  // and become -4.
  for (const Cas& cas : {Cas{111, 82, 6, 16}, Cas{112, 12, 0, 2}, Cas{113, 0, -4, -4}, Cas{114, 3, -4, -4}}) {
    const DonnéesVille& v = c.Villes[static_cast<std::size_t>(cas.ville)];
    EXPECT_EQ(v.NuméroProvince, cas.province) << v.Nom;
    EXPECT_EQ(v.X, cas.x) << v.Nom;
    EXPECT_EQ(v.Y, cas.y) << v.Nom;
  }
  EXPECT_EQ(c.Villes[114].Nom, "Court");
  EXPECT_EQ(c.Provinces[1].NuméroCarte, 0);
  // Province fields round halves to even: 2.5 gives 2, 3.5 gives 4, and 7.49 gives 7.
  EXPECT_EQ(c.Provinces[1].X, 2);
  EXPECT_EQ(c.Provinces[1].Y, 4);
  EXPECT_EQ(c.Provinces[1].NuméroRégion, 7);
  EXPECT_EQ(c.Régions[1].NuméroCarte, 0);
}

// A row the game would index a table with, or place off the map, is refused before any window
// shows; each such number reads as 0 so that nothing indexes out of a table even unchecked.
TEST_F(Géo, RowsPointingOutsideTheirTablesAreRefusedAndReadAsZero) {
  // The generated country passes, so each case fails only for its one replaced row.
  EXPECT_EQ(Vérifier_géographie(p.prog.chaînes), "");
  struct Cas {
    int id;
    const char* ligne;
    const char* erreur;
  };
  const Cas cas[] = {
      {2005, "Valmoreau#0#312#148#21", "ligne 2005 champ 5 hors limites"},
      {2005, "Valmoreau#0#312#148#-1", "ligne 2005 champ 5 hors limites"},
      {2005, "Valmoreau#0#312#148#65557", "ligne 2005 champ 5 hors limites"},  // 21 once cut to 16 bits
      {2005, "Valmoreau#1#312#148#7", "ligne 2005 champ 2 hors limites"},
      {2005, "Valmoreau#0#602#148#7", "ligne 2005 champ 3 hors limites"},
      {2005, "Valmoreau#0#312#662#7", "ligne 2005 champ 4 hors limites"},
      {2005, "#0#312#148#7", "ligne 2005 sans nom"},
      {4003, "Sentrelle#-1#201", "ligne 4003 champ 2 hors limites"},
      {4003, "Sentrelle#377#99999999999999999999", "ligne 4003 champ 3 hors limites"},
      {5020, "Brandelles#256#0#0", "ligne 5020 champ 2 hors limites"},
      {7150, "Mirevaux#0#402#377", "ligne 7150 champ 2 hors limites"},
      {7150, "Mirevaux#111#402#377", "ligne 7150 champ 2 hors limites"},
      {7150, "Mirevaux#-32768#402#377", "ligne 7150 champ 2 hors limites"},
      {7150, "Mirevaux", "ligne 7150 champ 2 hors limites"},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.ligne);
    // A fresh programme per case keeps the bad rows from piling up.
    test::ProgrammeDeTest q(false);
    ASSERT_TRUE(q.prog.chaînes.Ajouter(Pays_entier() + std::to_string(x.id) + "\t" + x.ligne + "\n"));
    EXPECT_EQ(Vérifier_géographie(q.prog.chaînes), x.erreur);
    Charger_régions(q.prog);
    Charger_provinces(q.prog);
    Charger_capitales(q.prog);
    Charger_autres_villes(q.prog);
    const Communs& k = q.prog.communs;
    // Whatever was refused, no loaded region, map or province number leaves its table.
    for (int i = 1; i <= kNbProvinces; ++i)
      EXPECT_TRUE(k.Provinces[i].NuméroRégion >= 0 && k.Provinces[i].NuméroRégion <= kNbRégions &&
                  k.Provinces[i].NuméroCarte == 0);
    for (int t = 1; t <= kNbVilles; ++t)
      EXPECT_TRUE(k.Villes[t].NuméroProvince >= 0 && k.Villes[t].NuméroProvince <= kNbProvinces);
  }
  // A missing row is refused as well, the first in reading order named.
  TableChaînes sansVilles;
  std::string sansVillesTexte;
  // Copies only the province, capital and region rows, so town row 7101 is the first absent.
  for (int id = 2001; id <= 5020; ++id)
    if (p.prog.chaînes.Contient(id)) sansVillesTexte += std::to_string(id) + "\t" + p.prog.chaînes.Texte(id) + "\n";
  ASSERT_TRUE(sansVilles.Ajouter(sansVillesTexte));
  EXPECT_EQ(Vérifier_géographie(sansVilles), "ligne 7101 absente");
  // An empty table names region row 5001, so the region rows are checked before the province rows.
  EXPECT_EQ(Vérifier_géographie(TableChaînes()), "ligne 5001 absente");
}

TEST_F(Géo, LoadersLeaveThePlayStateAlone) {
  c.Provinces[5].Eliminée = true;
  c.Provinces[5].PointsPerdus[0] = 12;
  c.Villes[200].Trouvée = true;
  c.Régions[2].TotalProvinces = 6;
  // A full load keeps the play-state values set above.
  ToutCharger();
  EXPECT_TRUE(c.Provinces[5].Eliminée);
  EXPECT_EQ(c.Provinces[5].PointsPerdus[0], 12);
  EXPECT_TRUE(c.Villes[200].Trouvée);
  EXPECT_EQ(c.Régions[2].TotalProvinces, 6);
}

TEST_F(Géo, TownQueriesScanTheTownsInRowOrder) {
  ToutCharger();
  struct Cas {
    int16_t province, k;
    const char* ville;
  };
  // k counts from 1 with the capital first: province 54 has Capitale 54, then towns 217 and 218,
  // since 111 + 2 × 53 = 217.
  const Cas cas[] = {
      {1, 1, "Capitale 1"}, {1, 2, "Ville 111"}, {1, 3, "Ville 112"}, {1, 4, ""},
      {110, 3, "Ville 330"}, {54, 2, "Ville 217"}, {54, 0, ""}, {0, 1, ""}, {111, 1, ""},
  };
  for (const Cas& x : cas) EXPECT_EQ(Nom_ville(p.prog, x.province, x.k), x.ville) << x.province << " " << x.k;
  for (int16_t province = 1; province <= kNbProvinces; ++province) {
    EXPECT_EQ(Nom_ville(p.prog, province, 1), Nom_capitale(p.prog, province));
    EXPECT_EQ(Nombre_villes(p.prog, province), 3);
  }
  EXPECT_EQ(Nom_capitale(p.prog, 0), "");
  EXPECT_EQ(Nombre_villes(p.prog, 0), 0);
  EXPECT_EQ(Nom_capitale(p.prog, -1), "");

  // A town moved to another province counts there; the capital is still the first capital found.
  c.Villes[111].NuméroProvince = 2;
  EXPECT_EQ(Nombre_villes(p.prog, 2), 4);
  EXPECT_EQ(Nom_ville(p.prog, 2, 2), "Ville 111");
  EXPECT_EQ(Nom_ville(p.prog, 2, 4), "Ville 114");
  // Villes[1] is met before Villes[2], so the moved capital is named for province 2 and province 1
  // has none.
  c.Villes[1].NuméroProvince = 2;
  EXPECT_EQ(Nom_capitale(p.prog, 2), "Capitale 1");
  EXPECT_EQ(Nom_capitale(p.prog, 1), "");
}

TEST(GéographieLivrée, EveryRowLoadsWithinTheMapAndEachProvinceHasThreeTowns) {
  const std::string dossier = test::kDossierRessources;
  const auto géo = fichiers::Lire(dossier + "/geographie.str");
  ASSERT_TRUE(géo) << "geographie.str is missing from the resources";
  test::ProgrammeDeTest p(false);
  ASSERT_TRUE(p.prog.chaînes.Ajouter(*géo));
  Charger_régions(p.prog);
  Charger_provinces(p.prog);
  Charger_capitales(p.prog);
  Charger_autres_villes(p.prog);
  const Communs& c = p.prog.communs;
  std::set<std::string> noms;
  // One set serves regions, provinces and towns, so no name may repeat across kinds.
  auto nom = [&](const std::string& n) {
    EXPECT_FALSE(n.empty());
    EXPECT_LE(texte::Len(n), 26u) << n;
    EXPECT_TRUE(noms.insert(n).second) << "twice: " << n;
  };
  for (int i = 1; i <= kNbProvinces; ++i) {
    const DonnéesProvince& pr = c.Provinces[static_cast<std::size_t>(i)];
    nom(pr.Nom);
    EXPECT_TRUE(pr.NuméroRégion >= 1 && pr.NuméroRégion <= kNbRégions) << pr.Nom;
    EXPECT_TRUE(pr.X >= 0 && pr.X < 602 && pr.Y >= 0 && pr.Y < 662) << pr.Nom;
    EXPECT_EQ(Nombre_villes(p.prog, static_cast<int16_t>(i)), 3) << pr.Nom;
    EXPECT_EQ(Nom_ville(p.prog, static_cast<int16_t>(i), 4), "");
  }
  for (int r = 1; r <= kNbRégions; ++r) nom(c.Régions[static_cast<std::size_t>(r)].Nom);
  for (int t = 1; t <= kNbVilles; ++t) {
    const DonnéesVille& v = c.Villes[static_cast<std::size_t>(t)];
    nom(v.Nom);
    // Adding 4 undoes the loader's marker shift, so the town's own point must fall on the map.
    EXPECT_TRUE(v.X + 4 >= 0 && v.X + 4 < 602 && v.Y + 4 >= 0 && v.Y + 4 < 662) << v.Nom;
  }
}

}  // namespace
}  // namespace orvane
