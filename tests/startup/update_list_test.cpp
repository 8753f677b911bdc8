// The list of the maker's titles: what the store, the titles table and the installed titles each
// bring, what the store keeps, and the notice built from it.
#include "startup/update_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "tests/support/programme_de_test.h"

namespace orvane {
namespace {

const std::string kUpdates = std::string(kCléSérie) + "\\Updates";

class MisesAJourTest : public testing::Test {
 protected:
  // A string table with the notice's messages and the given titles table rows (6000 onward).
  void Table(const std::vector<std::string>& lignes) {
    std::string texte = "1\t146\n2\t1\n1123\tVisitez le site.\n1124\tPublicité gratuite...\n"
                        "1146\tVous y trouverez notamment les mises à jour suivantes :\n";
    texte += "6000\t" + std::to_string(lignes.size() / 2) + "\n";
    for (std::size_t i = 0; i < lignes.size(); ++i) texte += std::to_string(6001 + i) + "\t" + lignes[i] + "\n";
    ASSERT_TRUE(prog.chaînes.Ajouter(texte));
    Charger_textes(prog);
  }
  void Valeur(const std::string& clé, const std::string& nom, const std::string& v) {
    ASSERT_EQ(Créer_clé(prog, clé), 0);
    ASSERT_EQ(Ecrire_registre(prog, clé, nom, v), 0);
  }
  std::string Lu(const std::string& clé, const std::string& nom) {
    std::string v = "(absent)";
    Lire_registre(prog, clé, nom, v);
    return v;
  }
  const MiseAJour& Titre(const std::string& nom) {
    const int16_t i = Indice_mise_à_jour(prog, nom);
    EXPECT_NE(i, 0) << nom;
    return prog.communs.MisesAJour.at(static_cast<std::size_t>(i));
  }
  std::vector<std::string> Noms() const {
    std::vector<std::string> v;
    for (int i = 1; i <= prog.communs.NbMisesAJour; ++i) v.push_back(prog.communs.MisesAJour[i].Nom);
    return v;
  }

  test::ProgrammeDeTest t{false};
  Programme& prog = t.prog;
};

TEST(NumérosDeVersion, NumberAndDateComeOutOfTheVersionText) {
  struct Cas {
    const char* texte;
    const char* numéro;
    Date date;
  } cas[] = {
      {"Version 1.00 du 24/02/2007", "1.00", {24, 2, 2007}},
      {"Version    2.5b du 1/3/2006", "2.5", {1, 3, 2006}},
      {"Version", "", kSansDate},               // shorter than 8 characters
      {"Version sans numéro", "", kSansDate},   // no digit from the 8th on
      {"1.00", "", kSansDate},                  // the number must follow "Version"
      {"Version 3.1 du 31/02/2007", "3.1", kSansDate},  // not a date
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(Numéro_version(c.texte), c.numéro) << c.texte;
    EXPECT_EQ(Date_version(c.texte), c.date) << c.texte;
  }
}

// The three sources in order: the store's "Updates", the titles table, the installed titles. Each
// case names what each one holds for one title and what the list and the store end with.
TEST_F(MisesAJourTest, MergeRulesOfTheStoreAndTheTitlesTable) {
  struct Cas {
    const char* quoi;
    const char* enregistrée;  // in "Updates", nullptr for none
    const char* ligne;         // row of the titles table
    const char* version;       // the row's version id
    const char* dernière;      // DernièreVersion afterwards
    Date date;                 // DateDernièreVersion afterwards
    const char* description;
    const char* stockée;       // in "Updates" afterwards
  } cas[] = {
      {"text comparison: 1.9 is greater than 1.10", "1.9", "A#1.10#01/01/2007#Jeu A", "1.10", "1.9", kSansDate,
       "Jeu A", "1.9"},
      {"newer row", "2.04", "B#2.05#14/03/2006#Jeu B", "2.05", "2.05", {14, 3, 2006}, "Jeu B", "2.05"},
      {"same version, the row's date is later", nullptr, "C#1.00#02/02/2006#Jeu C", "1.00", "1.00", {2, 2, 2006},
       "Jeu C", "1.00"},
      {"bare title: version of its own id, no date", nullptr, "D", "1.04", "1.04", kSansDate, "", "1.04"},
      {"junk in the store is replaced", "zz9", "E#1.00#01/01/2006#Jeu E", "1.00", "1.00", {1, 1, 2006}, "Jeu E",
       "1.00"},
  };
  std::vector<std::string> lignes;
  for (const Cas& c : cas) {
    if (c.enregistrée) Valeur(kUpdates, std::string(c.ligne).substr(0, 1), c.enregistrée);
    lignes.push_back(c.ligne);
    lignes.push_back(c.version);
  }
  Table(lignes);
  Lire_liste_mises_à_jour(prog);
  // Only the readable version numbers come from the store.
  EXPECT_EQ(Noms(), (std::vector<std::string>{"A", "B"}));
  Fusionner_table_des_titres(prog);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  for (const Cas& c : cas) {
    const std::string nom = std::string(c.ligne).substr(0, 1);
    const MiseAJour& e = Titre(nom);
    EXPECT_EQ(e.DernièreVersion, c.dernière) << c.quoi;
    EXPECT_EQ(e.DateDernièreVersion, c.date) << c.quoi;
    EXPECT_EQ(e.Description, c.description) << c.quoi;
    EXPECT_EQ(e.VersionInstallée, "") << c.quoi;
    EXPECT_EQ(Lu(kUpdates, nom), c.stockée) << c.quoi;
  }
}

TEST_F(MisesAJourTest, ASameVersionWithALaterDateOrABlankDescriptionTakesTheRow) {
  Table({"A#1.00#01/06/2006#Nouvelle description", "1.00", "A#1.00#01/01/2006#Ancienne", "1.00"});
  Fusionner_table_des_titres(prog);
  // The second row is older: it changes nothing.
  EXPECT_EQ(Titre("A").DateDernièreVersion, (Date{1, 6, 2006}));
  EXPECT_EQ(Titre("A").Description, "Nouvelle description");
  // A blank description is filled by the first row that comes, the date staying.
  prog.communs.MisesAJour[1].Description = "  ";
  prog.communs.MisesAJour[1].DateDernièreVersion = {1, 9, 2006};
  Fusionner_table_des_titres(prog);
  EXPECT_EQ(Titre("A").Description, "Nouvelle description");
  EXPECT_EQ(Titre("A").DateDernièreVersion, (Date{1, 9, 2006}));
}

TEST_F(MisesAJourTest, StoreValuesThatCannotBeTrustedAreSkipped) {
  Valeur(kUpdates, "Bon", "1.00");
  Valeur(kUpdates, "Vide", "");
  Valeur(kUpdates, "Lettres", "Version 2");
  Valeur(kUpdates, "Trop long", std::string(300, '9'));
  Valeur(kUpdates, "Contrôle\x01", "1.00");
  // A store written by an older copy may hold titles that would turn the notice's lines around.
  Valeur(kUpdates, "ABCDEF : \u202EJeu", "9.9");
  Valeur(kUpdates, "Isolé \u2067Jeu\u2069", "9.9");
  Table({});
  Lire_liste_mises_à_jour(prog);
  EXPECT_EQ(Noms(), std::vector<std::string>{"Bon"});
  // Without them the notice has no empty line under its heading.
  prog.communs.MisesAJour[1].VersionInstallée = "1.00";
  prog.communs.MisesAJour[1].DateInstallée = kSansDate;
  EXPECT_EQ(Texte_mises_à_jour(prog), "Visitez le site.");
}

TEST_F(MisesAJourTest, WithoutAnUpdatesKeyTheListStaysAsItWas) {
  Table({"A#1.00#01/01/2006#Jeu A", "1.00"});
  Fusionner_table_des_titres(prog);
  ASSERT_EQ(Noms(), std::vector<std::string>{"A"});
  MagasinRegistre vide(t.configuration / "autre.txt");
  prog.services.registre = &vide;
  Lire_liste_mises_à_jour(prog);
  EXPECT_EQ(Noms(), std::vector<std::string>{"A"});
}

// Installed titles: each sub-key of the series key but "Updates", with its "version".
TEST_F(MisesAJourTest, InstalledTitlesBringTheirVersions) {
  const std::string série = kCléSérie;
  Valeur(série + "\\A", "version", "Version 2.05 du 01/02/2007");  // newer than the list knows
  Valeur(série + "\\B", "autre", "x");                             // no "version"
  Valeur(série + "\\C", "version", "Version bêta");                // no number
  Valeur(série + "\\Inconnu", "version", "Version 1.20 du 05/05/2005");
  Valeur(série + "\\ABCDEF : \u202EJeu", "version", "Version 9.9 du 05/05/2005");  // never a title
  Valeur(série + "\\Updates", "A", "2.04");
  Table({"A#2.04#01/01/2007#Jeu A", "2.04", "B#1.00#01/01/2006#Jeu B", "1.00", "C#1.00#01/01/2006#Jeu C", "1.00"});
  Lire_liste_mises_à_jour(prog);
  Fusionner_table_des_titres(prog);
  Lire_versions_installées(prog);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"A", "B", "C", "Inconnu"}));
  EXPECT_EQ(Titre("A").VersionInstallée, "2.05");
  EXPECT_EQ(Titre("A").DernièreVersion, "2.05");
  EXPECT_EQ(Titre("A").DateInstallée, (Date{1, 2, 2007}));
  EXPECT_EQ(Lu(série + "\\Updates", "A"), "2.05");
  EXPECT_EQ(Titre("B").VersionInstallée, "0.00");
  EXPECT_EQ(Titre("C").VersionInstallée, "0.00");
  EXPECT_EQ(Titre("Inconnu").VersionInstallée, "1.20");
  EXPECT_EQ(Titre("Inconnu").DernièreVersion, "1.20");
  EXPECT_EQ(Titre("Inconnu").DateDernièreVersion, (Date{5, 5, 2005}));
  EXPECT_EQ(Lu(série + "\\Updates", "Inconnu"), "1.20");
}

TEST_F(MisesAJourTest, TheNoticeListsOutdatedTitlesInListOrder) {
  Table({});
  const auto Ajouter = [&](std::string nom, std::string description, std::string installée, Date dateInstallée,
                           std::string dernière, Date dateDernière) {
    MiseAJour& e = *Ajouter_mise_à_jour(prog);
    e = {std::move(nom), std::move(description), std::move(installée), dateInstallée, std::move(dernière),
         dateDernière};
  };
  Ajouter("Ici", "L'Orvane", "1.00", {24, 2, 2007}, "1.00", {24, 2, 2007});           // up to date
  Ajouter("Absent", "Jeu absent", "", kSansDate, "2.05", {14, 3, 2006});             // not installed
  Ajouter("Vieux", " ", "1.00", kSansDate, "1.10", kSansDate);                       // no description, no date
  Ajouter("Daté", "Même version, plus récente", "1.00", {1, 1, 2006}, "1.00", {1, 6, 2006});
  Ajouter("Rien", "", "", kSansDate, "", kSansDate);  // news, but no line of its own
  EXPECT_EQ(Texte_mises_à_jour(prog),
            "Visitez le site.\r\n\r\nVous y trouverez notamment les mises à jour suivantes :\r\n\r\n"
            "Jeu absent : version 2.05 du 14/03/2006\r\n"
            "Vieux : version 1.10\r\n"
            "Même version, plus récente : version 1.00 du 01/06/2006\r\n");
  Afficher_mises_à_jour(prog);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].style, StyleInformation);
  EXPECT_EQ(t.shell.messages[0].titre, "Publicité gratuite...");

  // Nothing newer anywhere: the advice alone.
  prog.communs.NbMisesAJour = 1;
  EXPECT_EQ(Texte_mises_à_jour(prog), "Visitez le site.");
}

// A store other titles filled beyond reason: the 16-bit count must not wrap, and the start goes on.
TEST_F(MisesAJourTest, AStoreFullOfTitlesFillsTheListToItsLimitAndNoFurther) {
  std::string magasin = "[" + kUpdates + "]\n";
  for (int i = 1; i <= 32762; ++i) magasin += "T" + std::to_string(100000 + i) + "=1.00\n";
  ASSERT_TRUE(fichiers::Remplacer(t.configuration / "registre.txt", magasin));
  Valeur(std::string(kCléSérie) + "\\Installé", "version", "Version 1.00 du 01/02/2007");
  Table({"A#2.04#01/01/2007#Jeu A", "2.04", "B", "1.00"});
  Lire_liste_mises_à_jour(prog);
  ASSERT_EQ(prog.communs.NbMisesAJour, kNbMisesAJourMax);
  EXPECT_EQ(Noms().front(), "T100001");
  EXPECT_EQ(Noms().back(), "T100100");
  Fusionner_table_des_titres(prog);
  Lire_versions_installées(prog);
  EXPECT_EQ(prog.communs.NbMisesAJour, kNbMisesAJourMax);
  EXPECT_EQ(Indice_mise_à_jour(prog, "A"), 0);
  EXPECT_EQ(Indice_mise_à_jour(prog, "Installé"), 0);
  // A title already known still takes what comes.
  Table({"T100050#2.00#01/01/2007#Jeu 50", "2.00"});
  Fusionner_table_des_titres(prog);
  EXPECT_EQ(Titre("T100050").DernièreVersion, "2.00");
}

// The notice is a box as tall as its text: it names the titles the screen's work area has room for
// and counts the others, however many the list holds and however long their descriptions.
TEST_F(MisesAJourTest, TheNoticeNamesTheTitlesThatFitTheWorkAreaAndCountsTheOthers) {
  Table({});
  const auto Remplir = [&](const std::string& description) {
    prog.communs.NbMisesAJour = 0;
    for (int i = 1; i <= kNbMisesAJourMax; ++i) {
      MiseAJour* e = Ajouter_mise_à_jour(prog);
      ASSERT_NE(e, nullptr);
      e->Nom = "Jeu " + std::to_string(i);
      e->Description = description;
      e->DernièreVersion = "1.00";
    }
    EXPECT_EQ(Ajouter_mise_à_jour(prog), nullptr);
  };
  const auto Lignes = [](const std::string& texte) {
    std::vector<std::string> l;
    for (std::size_t début = 0, fin; début < texte.size(); début = fin + 2) {
      fin = texte.find("\r\n", début);
      if (fin == std::string::npos) fin = texte.size();
      l.push_back(texte.substr(début, fin - début));
    }
    return l;
  };
  struct Cas {
    const char* quoi;
    int hauteur;              // of the work area
    std::string description;  // of every title
    int nommésMax;            // titles named at most
  } cas[] = {
      {"1024 x 768", 728, "", 30},
      {"800 x 600", 570, "", 20},
      {"long descriptions", 728, std::string(450, 'x'), 4},
      {"no room for a single title", 200, "", 0},
  };
  for (const Cas& c : cas) {
    Remplir(c.description);
    t.affichage.zone = {0, 0, 1024, c.hauteur};
    const std::vector<std::string> l = Lignes(Texte_mises_à_jour(prog));
    int nommés = 0;
    for (const std::string& ligne : l) nommés += ligne.find(" : version 1.00") != std::string::npos;
    EXPECT_LE(nommés, c.nommésMax) << c.quoi;
    if (c.hauteur > 200) {
      EXPECT_GE(nommés, 1) << c.quoi;
    }
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), "… et " + std::to_string(kNbMisesAJourMax - nommés) + " autres jeux.") << c.quoi;
  }
  // The names come first, in list order.
  Remplir("");
  t.affichage.zone = {0, 0, 1024, 728};
  EXPECT_NE(Texte_mises_à_jour(prog).find("Jeu 1 : version 1.00\r\nJeu 2 : version 1.00\r\n"), std::string::npos);
  // With room for every title, each is named and none counted.
  t.affichage.zone = {0, 0, 1024, 100000};
  EXPECT_EQ(Lignes(Texte_mises_à_jour(prog)).back(), "Jeu 100 : version 1.00");
}

}  // namespace
}  // namespace orvane
