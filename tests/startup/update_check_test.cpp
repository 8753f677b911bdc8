// The web update check: reading the rows of the maker's games page, merging them into the list of
// titles, and the whole menu against a server of the test's own on the loopback interface, where
// every failure must say so and leave the list and the store as they were.
#include "startup/update_check.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/main_window_fixture.h"
#include "platform/web.h"
#include "startup/registry.h"
#include "startup/update_list.h"
#include "support/serveur_http.h"

namespace orvane {
namespace {

using test::ServeurHttp;

// Fields are cut at each '#' and counted from 1. The fourth field stops at the next '#', so "Des
// îles" leaves out "en trop". Asking past the last field gives an empty string, as field 3 of
// "Jeu#2.05" shows. A row with no '#' is its own first field.
TEST(PageDesJeux, FieldsOfARow) {
  const std::string l = "Jeu#2.05#14/03/2004#Des îles#en trop";
  EXPECT_EQ(Champ_ligne(l, 1), "Jeu");
  EXPECT_EQ(Champ_ligne(l, 4), "Des îles");  // a fifth field is not part of the fourth
  EXPECT_EQ(Champ_ligne("Jeu#2.05", 3), "");
  EXPECT_EQ(Champ_ligne("Jeu seul", 1), "Jeu seul");
}

// Valid UTF-8 passes unchanged. Otherwise each byte is read as code page 1252, which is why \xE8
// comes out as è and \x80 as € here.
TEST(PageDesJeux, TextIsUtf8ElseCodePage1252) {
  EXPECT_EQ(Texte_page("Morvèze"), "Morvèze");
  EXPECT_EQ(Texte_page("Morv\xE8ze \x80"), "Morvèze €");
  // Cut inside its last character, a UTF-8 page stays UTF-8 without that character.
  EXPECT_EQ(Texte_page("Morvèze é\xC3", true), "Morvèze é");
  // With the second argument true, a cut-off sequence at the end is dropped: \xE2\x82 starts a
  // three-byte character and is lost, and the rest stays UTF-8.
  EXPECT_EQ(Texte_page("Morvèze \xE2\x82", true), "Morvèze ");
  // With false, the same cut-off tail makes the whole page invalid UTF-8. Every byte is then read
  // as 1252, including the two bytes of è, which gives "Ã¨".
  EXPECT_EQ(Texte_page("Morvèze \xE2\x82", false), "MorvÃ¨ze â‚");
}

// Which comments of a page give a row; each case a page and the titles read from it, in order.
TEST(PageDesJeux, RowsThatPassEveryTest) {
  // Most pages below start with a blank, because a row at the very first character is not seen, as
  // the second case shows.
  const std::string bon = "<!--Jeu#1.00#01/02/2008#Un jeu-->";
  struct Cas {
    const char* quoi;
    std::string page;
    std::vector<std::string> titres;
  } cas[] = {
      {"ordinary comment then a row", "<html><!-- menu -->" + bon + "</html>", {"Jeu"}},
      {"a row at the very first character is not seen", bon + " " + bon, {"Jeu"}},
      {"comment that never closes ends the scan", " " + bon + "<!--A#1.0#01/01/2008#a <!--B#1.0#01/01/2008#b", {"Jeu"}},
      {"missing field", " <!--A#1.0#01/01/2008-->", {}},
      {"blank title", " <!-- #1.0#01/01/2008#a-->", {}},
      {"blank description", " <!--A#1.0#01/01/2008# -->", {}},
      {"date that is not a date", " <!--A#1.0#32/01/2008#a--><!--B#1.0#hier#b-->", {}},
      {"version of letters", " <!--A#v1.0#01/01/2008#a--><!--B#1.0 bêta#01/01/2008#b-->", {}},
      {"backslash in the title", " <!--A\\B#1.0#01/01/2008#a-->", {}},
      {"control character", " <!--A\tB#1.0#01/01/2008#a--><!--C#1.0#01/01/2008#c\nd-->", {}},
      // Format characters turn the notice's line around or hide in it, as control characters would.
      {"right-to-left override in the title", " <!--A\u202EB#1.0#01/01/2008#a-->", {}},
      {"embeddings and left-to-right override", " <!--A\u202AB#1.0#01/01/2008#a--><!--C\u202B#1.0#01/01/2008#c-->"
                                                "<!--E#1.0#01/01/2008#e\u202Cf--><!--G#1.0#01/01/2008#\u202Dg-->", {}},
      {"bidirectional marks and isolates", " <!--A\u200FB#1.0#01/01/2008#a--><!--C#1.0#01/01/2008#c\u2067d-->"
                                           "<!--E#1.0#01/01/2008#e\u200E--><!--F\u2069#1.0#01/01/2008#f-->", {}},
      {"zero-width and byte-order marks", " <!--A\u200BB#1.0#01/01/2008#a--><!--C#1.0#01/01/2008#\uFEFFc-->"
                                          "<!--D\u200D#1.0#01/01/2008#d--><!--E#1.0#01/01/2008#e\u061C-->", {}},
      {"soft hyphen and tag characters", " <!--A\u00ADB#1.0#01/01/2008#a--><!--C#1.0#01/01/2008#\U000E0041c-->", {}},
      {"accents and typographic signs stay", " <!--Île « d'Été » – n° 2#1.0#01/01/2008#Sûr\u00A0!-->",
       {"Île « d'Été » – n° 2"}},
      {"title of 254 characters", " <!--" + std::string(253, 'e') + "é#1.0#01/01/2008#a-->", {std::string(253, 'e') + "é"}},
      {"title of 255 characters", " <!--" + std::string(255, 'e') + "#1.0#01/01/2008#a-->", {}},
      {"blanks kept as written", " <!-- Jeu #1.0# 01/01/2008 # a -->", {" Jeu "}},
  };
  for (const Cas& c : cas) {
    std::vector<std::string> titres;
    for (const LigneMiseAJour& l : Lignes_page(c.page)) titres.push_back(l.titre);
    EXPECT_EQ(titres, c.titres) << c.quoi;
  }
  // The date text is read as day, month and year, so 14/03/2004 becomes Date{14, 3, 2004}.
  const auto l = Lignes_page(" <!--Jeu#2.05#14/03/2004#Des îles#en trop-->");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].version, "2.05");
  EXPECT_EQ(l[0].date, (Date{14, 3, 2004}));
  EXPECT_EQ(l[0].description, "Des îles");
}

TEST(PageDesJeux, AtMostAHundredRows) {
  std::string page = " ";
  // Of 150 rows only the first kLignesPageMax are kept. Since numbering starts at 0, the last one
  // kept being "Jeu 99" means the limit is 100.
  for (int i = 0; i < 150; ++i) page += "<!--Jeu " + std::to_string(i) + "#1.0#01/01/2008#a-->";
  const auto l = Lignes_page(page);
  ASSERT_EQ(l.size(), kLignesPageMax);
  EXPECT_EQ(l.back().titre, "Jeu 99");
}

class FusionTest : public testing::Test {
 protected:
  // Adds an entry that is installed and up to date (installed version equal to latest), with the
  // description "ancienne". The pointer it gets is dereferenced without a check, so the list must
  // still have room.
  MiseAJour& Titre(const std::string& nom, const std::string& version, Date date) {
    MiseAJour& m = *Ajouter_mise_à_jour(prog);
    m.Nom = nom;
    m.DernièreVersion = version;
    m.DateDernièreVersion = date;
    m.VersionInstallée = version;
    m.Description = "ancienne";
    return m;
  }
  // Entries are counted from 1, as NbMisesAJour counts them. at() throws on a bad index instead of
  // reading past the list.
  const MiseAJour& Entrée(int i) { return prog.communs.MisesAJour.at(static_cast<std::size_t>(i)); }

  // t is declared before prog, and prog refers into t.prog. Members are built in declaration
  // order, so reversing these two would bind prog to a Programme not yet built.
  test::ProgrammeDeTest t{false};
  Programme& prog = t.prog;
};

// The version and the date are merged each on its own. "2.04" is below "2.05" as text, so the
// version stays. 2009 is later than 2006, so the date and the description are taken.
TEST_F(FusionTest, KnownTitleTakesALaterDateAndAGreaterVersionEachOnItsOwn) {
  Titre("Valdorie", "2.05", {14, 3, 2006});
  // Letter case and surrounding blanks aside, the same title.
  Fusionner_ligne(prog, {"  VALDORIE ", "2.04", {1, 1, 2009}, "revue"});
  EXPECT_EQ(prog.communs.NbMisesAJour, 1);
  EXPECT_EQ(Entrée(1).Nom, "Valdorie");
  EXPECT_EQ(Entrée(1).DernièreVersion, "2.05");
  EXPECT_EQ(Entrée(1).DateDernièreVersion, (Date{1, 1, 2009}));
  EXPECT_EQ(Entrée(1).Description, "revue");

  // A greater version with an earlier date: the version alone. 2.10 is smaller than 2.9 as text.
  Fusionner_ligne(prog, {"Valdorie", "2.9", {1, 1, 2000}, "neuve"});
  // As text, "2.10" against "2.9" is settled at the third character, '1' < '9'. So 2.10 is not
  // greater, and this row changes nothing.
  Fusionner_ligne(prog, {"Valdorie", "2.10", {1, 1, 2000}, "neuve"});
  EXPECT_EQ(Entrée(1).DernièreVersion, "2.9");
  EXPECT_EQ(Entrée(1).DateDernièreVersion, (Date{1, 1, 2009}));
  EXPECT_EQ(Entrée(1).Description, "neuve");
}

// An unknown name is stored exactly as written, blanks included. An empty installed version and
// kSansDate mark it as not installed.
TEST_F(FusionTest, UnknownTitleIsAddedAsNotInstalled) {
  Titre("Valdorie", "2.05", {14, 3, 2006});
  Fusionner_ligne(prog, {" Ostrélie", "1.00", {5, 5, 2008}, "Les provinces d'Ostrélie"});
  ASSERT_EQ(prog.communs.NbMisesAJour, 2);
  const MiseAJour& m = Entrée(2);
  EXPECT_EQ(m.Nom, " Ostrélie");  // stored as written
  EXPECT_EQ(m.VersionInstallée, "");
  EXPECT_EQ(m.DateInstallée, kSansDate);
  EXPECT_EQ(m.DernièreVersion, "1.00");
  EXPECT_EQ(m.DateDernièreVersion, (Date{5, 5, 2008}));
  EXPECT_EQ(m.Description, "Les provinces d'Ostrélie");
}

TEST_F(FusionTest, AFullListTakesNoNewTitleButStillUpdatesTheKnownOnes) {
  // Fills the list to exactly kNbMisesAJourMax. The last title is the one named "Jeu 100" only
  // when that limit is 100, which the check below relies on.
  for (int i = 1; i <= kNbMisesAJourMax; ++i) Titre("Jeu " + std::to_string(i), "1.00", {1, 1, 2006});
  Fusionner_ligne(prog, {"Ostrélie", "1.00", {5, 5, 2008}, "Les provinces d'Ostrélie"});
  EXPECT_EQ(prog.communs.NbMisesAJour, kNbMisesAJourMax);
  Fusionner_ligne(prog, {"Jeu 100", "1.01", {5, 5, 2008}, "Le centième"});
  EXPECT_EQ(Entrée(kNbMisesAJourMax).DernièreVersion, "1.01");
}

// The environment variable wins over the stored value, which wins over the default. The path is
// joined with a single slash: a stored base without a trailing slash and an environment base with
// one both give one "/" before "jeux".
TEST(AdressePage, EnvironmentThenStoreThenTheNoticeSite) {
  test::ProgrammeDeTest t(false);
  Programme& prog = t.prog;
  ::unsetenv(kVariableSite);
  EXPECT_EQ(Adresse_page_jeux(prog), "http://www.brisqual.example/jeux/listejeux.htm");
  ASSERT_EQ(Créer_clé(prog, kCléProgramme), 0);
  ASSERT_EQ(Ecrire_registre(prog, kCléProgramme, kValeurSite, "https://miroir.example/brisqual"), 0);
  EXPECT_EQ(Adresse_page_jeux(prog), "https://miroir.example/brisqual/jeux/listejeux.htm");
  ::setenv(kVariableSite, "http://127.0.0.1:8/", 1);
  // The environment is shared by the whole process, so the variable is removed next so that later
  // tests get the default.
  EXPECT_EQ(Adresse_page_jeux(prog), "http://127.0.0.1:8/jeux/listejeux.htm");
  ::unsetenv(kVariableSite);
}

TEST(AdressePage, DefaultSiteIsTheOneTheNoticeNames) {
  test::ProgrammeDeTest t;
  ASSERT_TRUE(t.ChargerMessages());
  // Message 123 must contain kSiteParDéfaut, so the default address and the address the notice
  // names stay the same.
  EXPECT_NE(Message(t.prog, 123).find(kSiteParDéfaut), std::string::npos);
}

// The menu with the committed resources: the list as a start-up leaves it (the titles table, this
// program and Valdorie installed), the page served on the loopback interface.
class RechercheTest : public test::FenêtrePrincipaleTest {
 protected:
  // Prepares the list in start-up order: the installed titles' keys, then reading the store,
  // merging the titles table and reading the installed versions. Finally the site variable is
  // pointed at the test server under "/site".
  void SetUp() override {
    FenêtrePrincipaleTest::SetUp();
    const std::string série = kCléSérie;
    ASSERT_EQ(Créer_clé(prog, série + "\\Orvane"), 0);
    ASSERT_EQ(Ecrire_registre(prog, série + "\\Orvane", "version", "Version 1.00 du 24/02/2007"), 0);
    ASSERT_EQ(Créer_clé(prog, série + "\\Valdorie"), 0);
    ASSERT_EQ(Ecrire_registre(prog, série + "\\Valdorie", "version", "Version 2.05 du 14/03/2006"), 0);
    Lire_liste_mises_à_jour(prog);
    Fusionner_table_des_titres(prog);
    Lire_versions_installées(prog);
    // A 1 s connect and 1.5 s total limit bound the server that never answers. The 64 KiB cap is
    // the limit the oversized page runs into.
    LimitesWeb l;
    l.connexionMs = 1'000;
    l.totalMs = 1'500;
    l.octetsMax = 64 * 1024;
    // The fixture owns the client; prog.services.web only holds its raw pointer, so the client
    // must live as long as the fixture.
    web = std::make_unique<ClientWebCurl>(l);
    prog.services.web = web.get();
    ::setenv(kVariableSite, serveur.Adresse("/site").c_str(), 1);
  }
  void TearDown() override { ::unsetenv(kVariableSite); }

  void Page(const std::string& corps) { serveur.Servir("/site/jeux/listejeux.htm", ServeurHttp::Page(corps)); }
  // The preset "(absent)" stays when the store has no such value, which the checks on "Mauvais"
  // and "Loin" depend on.
  std::string Updates(const std::string& nom) {
    std::string v = "(absent)";
    Lire_registre(prog, std::string(kCléSérie) + "\\Updates", nom, v);
    return v;
  }
  // The notice's lines after its heading.
  std::vector<std::string> LignesAvis() {
    const std::string fin = prog.communs.FinDeLigne;
    const auto& m = t.shell.DernierMessage();
    EXPECT_EQ(m.titre, "Publicité gratuite...");
    EXPECT_EQ(m.style, StyleInformation);
    // The heading is message 123, two line ends, message 146 and two more line ends. Each
    // following line is taken up to the next FinDeLigne.
    const std::string tête = Message(123) + fin + fin + Message(146) + fin + fin;
    EXPECT_EQ(m.texte.substr(0, tête.size()), tête);
    std::vector<std::string> lignes;
    for (std::size_t p = tête.size(); p < m.texte.size();) {
      const std::size_t q = m.texte.find(fin, p);
      lignes.push_back(m.texte.substr(p, q - p));
      p = q + fin.size();
    }
    return lignes;
  }

  ServeurHttp serveur;
  std::unique_ptr<ClientWeb> web;
};

// Walking the rows: Valdorie 2.10 beats 2.05. " brenois " matches Brenois with case and blanks
// aside, and takes the 2009 date and new description but keeps its own greater 1.12. Ostrelie is
// new and comes last. The "x.1" row is refused, so Mauvais never reaches the store. Orvane is up
// to date, so the notice leaves it out.
TEST_F(RechercheTest, GoodPageAddsUpdatesAndShowsTheNotice) {
  Page("<html><head><!-- page des jeux de Brisqual --></head><body>\n"
       "<!--Valdorie#2.10#01/09/2008#La Valdorie et ses cantons, nouvelle édition-->\n"
       "<!-- brenois #1.05#01/01/2009#Les îles brenoises revues-->\n"
       "<!--Ostrelie#1.00#05/05/2008#Les provinces d'Ostrélie-->\n"
       "<!--Mauvais#x.1#01/01/2008#Une version qui n'en est pas une-->\n"
       "</body></html>");
  // Cleared so that only what this click records is compared.
  t.shell.pointeurs.clear();
  E().FichierVersion_Click();
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(LignesAvis(), (std::vector<std::string>{
                              "La Valdorie et ses cantons, nouvelle édition : version 2.10 du 01/09/2008",
                              "Les îles brenoises revues : version 1.12 du 01/01/2009",
                              "Les capitales du continent de Morvèze : version 3.01 du 17/01/2007",
                              "Fleuves et montagnes de Tessaline : version 1.30 du 02/06/2006",
                              "Sarmandie : version 1.04",
                              "Les provinces d'Ostrélie : version 1.00 du 05/05/2008",
                          }));
  EXPECT_EQ(Updates("Valdorie"), "2.10");
  EXPECT_EQ(Updates("Brenois"), "1.12");
  EXPECT_EQ(Updates("Ostrelie"), "1.00");
  EXPECT_EQ(Updates("Orvane"), "1.00");
  EXPECT_EQ(Updates("Mauvais"), "(absent)");
  EXPECT_EQ(t.shell.pointeurs, (std::vector<int>{11, 0}));
}

TEST_F(RechercheTest, PageWithoutRowsStillShowsTheNotice) {
  // The comment never closes, so the scan finds no row. The notice still lists the four outdated
  // titles the list already held.
  Page("<html><!--Ostrelie#1.00#05/05/2008#Ouverte sans fin</html>");
  const int16_t avant = C().NbMisesAJour;
  E().FichierVersion_Click();
  EXPECT_EQ(C().NbMisesAJour, avant);
  EXPECT_EQ(LignesAvis().size(), 4u);  // Morveze, Tessaline, Sarmandie and Brenois, as before
}

TEST_F(RechercheTest, OversizedPageIsReadUpToTheLimit) {
  std::string page = "<html><!--Ostrelie#1.00#05/05/2008#Les provinces d'Ostrélie-->";
  // The second row lies after 100 KiB of blanks, past the 64 KiB cap. Only the first row is
  // merged: the page is read up to the cap, not refused.
  page += std::string(100 * 1024, ' ') + "<!--Loin#1.00#05/05/2008#Au-delà de la limite-->";
  Page(page);
  E().FichierVersion_Click();
  EXPECT_EQ(Updates("Ostrelie"), "1.00");
  EXPECT_EQ(Updates("Loin"), "(absent)");
  EXPECT_EQ(LignesAvis().back(), "Les provinces d'Ostrélie : version 1.00 du 05/05/2008");
}

// A failed fetch says so, and neither the list nor the store changes: no notice, which would
// read as "nothing new".
TEST_F(RechercheTest, FailedFetchSaysSoAndChangesNothing) {
  // "/site" redirects to itself, giving a loop. "/muet" is served with an empty response, which
  // the cases treat as a server that never answers. "/absent" is not served, giving the 404.
  serveur.Servir("/site/jeux/listejeux.htm", ServeurHttp::Redirection("/site/jeux/listejeux.htm"));
  serveur.Servir("/muet/jeux/listejeux.htm", {});
  struct Cas {
    const char* quoi;
    std::string site;
  } cas[] = {
      {"404", serveur.Adresse("/absent")},
      {"redirection loop", serveur.Adresse("/site")},
      {"server that never answers", serveur.Adresse("/muet")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    ::setenv(kVariableSite, c.site.c_str(), 1);
    // The stored value and a copy of the list are reset for each case, so each failure is checked
    // against a known state.
    ASSERT_EQ(Ecrire_registre(prog, std::string(kCléSérie) + "\\Updates", "Valdorie", "2.05"), 0);
    const auto liste = C().MisesAJour;
    t.shell.messages.clear();
    E().FichierVersion_Click();
    ASSERT_EQ(t.shell.messages.size(), 1u);
    const auto& m = t.shell.DernierMessage();
    // Failure shows an exclamation box saying "a échoué", never the notice, which would read as
    // "nothing new".
    EXPECT_EQ(m.style, StyleExclamation);
    EXPECT_NE(m.texte.find("a échoué"), std::string::npos) << m.texte;
    EXPECT_NE(m.titre, "Publicité gratuite...");
    ASSERT_EQ(C().MisesAJour.size(), liste.size());
    // Starts at 1 because entries are counted from 1.
    for (std::size_t i = 1; i < liste.size(); ++i) {
      EXPECT_EQ(C().MisesAJour[i].DernièreVersion, liste[i].DernièreVersion);
      EXPECT_EQ(C().MisesAJour[i].Description, liste[i].Description);
    }
    EXPECT_EQ(Updates("Valdorie"), "2.05");
    EXPECT_EQ(t.shell.pointeurs.back(), 0);
  }
}

}  // namespace
}  // namespace orvane
