/*
 * Checks Charger_textes, which reads a string table from p.prog.chaînes into Communs. It takes the
 * message count from id 1 and the language count from id 2. Help file names start at id 11 and
 * information file names at id 21, one per language. Messages are read from the chosen language's
 * block; in kTable, language 1 starts at 1000 and language 2 at 1250. A language out of range
 * falls back to 1, and a damaged header leaves the tables empty instead of failing.
 */
#include "startup/message_table.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "state/programme.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

// A small table of two languages and three messages each.
constexpr const char* kTable =
    "1\t3\n"
    "2\t2\n"
    "11\tORVANE.HLP\n12\tORVANE_EN.HLP\n"
    "21\tORVANE.INF\n22\tORVANE_EN.INF\n"
    "1000\tVersion 1.00 du 24/02/2007\n1001\tAttention !\n1002\tDeux\n1003\tUne ligne\\net une autre\n"
    "1250\tVersion 1.00 of 24/02/2007\n1251\tWarning!\n1252\tTwo\n1253\tThree\n";

class TableMessages : public testing::Test {
 protected:
  // The string table must be added and Langue set before Charger_textes runs, since it reads both.
  void Charger(const char* table, int16_t langue) {
    ASSERT_TRUE(p.prog.chaînes.Ajouter(table));
    p.prog.communs.Langue = langue;
    Charger_textes(p.prog);
  }
  test::ProgrammeDeTest p{false};
  Communs& c = p.prog.communs;
};

TEST_F(TableMessages, LoadsTheMessagesAndFileNamesOfTheLanguage) {
  c.CheminsInfo = {"", "/ancien/ORVANE.INF"};
  // Stale content that the load must replace, not append to.
  c.Messages.assign(500, "ancien");
  Charger(kTable, 2);
  EXPECT_EQ(c.NbMessages, 3);
  EXPECT_EQ(p.prog.spéciaux.NbLangues, 2);
  EXPECT_EQ(c.Langue, 2);
  // NbMessages 3 gives four entries, indices 0 to 3, taken from ids 1250 to 1253.
  EXPECT_EQ(c.Messages, (std::vector<std::string>{"Version 1.00 of 24/02/2007", "Warning!", "Two", "Three"}));
  // Index 0 is left unused, then one slot per language, so 2 languages give size 3.
  ASSERT_EQ(c.FichiersAide.size(), 3u);
  EXPECT_EQ(c.FichiersAide[1], "ORVANE.HLP");
  EXPECT_EQ(c.FichiersAide[2], "ORVANE_EN.HLP");
  EXPECT_EQ(c.FichiersInfo[2], "ORVANE_EN.INF");
  // The information paths are only sized here: the main window fills them.
  EXPECT_EQ(c.CheminsInfo, (std::vector<std::string>{"", "", ""}));
}

TEST_F(TableMessages, ALanguageOutOfRangeFallsBackToTheFirst) {
  // A hand-edited registry, or a language removed since the last run.
  for (int16_t langue : {0, 3, -1, 250}) {
    SCOPED_TRACE(langue);
    test::ProgrammeDeTest q(false);
    ASSERT_TRUE(q.prog.chaînes.Ajouter(kTable));
    q.prog.communs.Langue = langue;
    Charger_textes(q.prog);
    EXPECT_EQ(q.prog.communs.Langue, 1);
    // Index 1 of language 1 is id 1001.
    EXPECT_EQ(q.prog.communs.Messages.at(1), "Attention !");
  }
}

TEST_F(TableMessages, InnerLineBreaksAreSingleLineFeeds) {
  Charger(kTable, 1);
  // The two characters backslash-n in the table become a single line feed.
  EXPECT_EQ(c.Messages.at(3), "Une ligne\net une autre");
  EXPECT_EQ(Message(p.prog, 3), c.Messages[3]);
  EXPECT_EQ(Message(p.prog, 4), "") << "past the table";
  EXPECT_EQ(Message(p.prog, -1), "");
}

TEST_F(TableMessages, ADamagedHeaderLeavesEmptyTablesRatherThanFailing) {
  // "cent" is not a number and -3 is negative, so both counts read as 0 and the tables keep only
  // their slot 0.
  Charger("1\tcent\n2\t-3\n", 1);
  EXPECT_EQ(c.NbMessages, 0);
  EXPECT_EQ(c.Messages.size(), 1u);
  EXPECT_EQ(p.prog.spéciaux.NbLangues, 0);
  EXPECT_EQ(c.Langue, 1);
  EXPECT_EQ(c.FichiersAide.size(), 1u);
}

TEST(TableMessagesLivrée, HoldsTheVersionAndEveryMessageOfTheFirstLanguage) {
  const auto contenu = fichiers::Lire(std::string(test::kDossierRessources) + "/textes.str");
  ASSERT_TRUE(contenu) << "textes.str is missing from the resources";
  test::ProgrammeDeTest p(false);
  ASSERT_TRUE(p.prog.chaînes.Ajouter(*contenu));
  // Language 0 is out of range, so this loads language 1.
  p.prog.communs.Langue = 0;
  Charger_textes(p.prog);
  const Communs& c = p.prog.communs;
  EXPECT_EQ(c.NbMessages, 184);
  EXPECT_EQ(c.Messages.size(), 185u);
  EXPECT_EQ(c.Messages[0], "Version 1.00 du 24/02/2007");
  EXPECT_EQ(c.Messages[1], p.prog.chaînes.Texte(1001));
  EXPECT_EQ(c.FichiersAide.at(1), "ORVANE.HLP");
  EXPECT_EQ(c.FichiersInfo.at(1), "ORVANE.INF");
  EXPECT_EQ(c.CheminsInfo.at(1), "");
  for (std::size_t k = 0; k < c.Messages.size(); ++k) {
    EXPECT_FALSE(c.Messages[k].empty()) << "message " << k;
    EXPECT_EQ(c.Messages[k].find('\r'), std::string::npos) << "message " << k;
  }
  EXPECT_NE(c.Messages[137].find('\n'), std::string::npos);
}

}  // namespace
}  // namespace orvane
