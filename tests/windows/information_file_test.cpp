// The information file: its slots byte for byte, the default sheets, and a file that is missing,
// damaged or in a folder that takes no file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/files.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "support/autre_copie.h"
#include "support/programme_de_test.h"
#include "windows/information_file.h"

namespace orvane {
namespace {

using test::ProgrammeDeTest;
using namespace std::string_literals;

std::string Complété(std::string octets) {
  octets.resize(kTailleFiche, '\0');
  return octets;
}

// A slot with two raw lengths and whatever follows.
std::string Emplacement(uint16_t l1, std::string_view nom, uint16_t l2, std::string_view texte) {
  std::string s;
  s += static_cast<char>(l1 & 0xFF);
  s += static_cast<char>(l1 >> 8);
  s += nom;
  s += static_cast<char>(l2 & 0xFF);
  s += static_cast<char>(l2 >> 8);
  s += texte;
  return s;
}

class FichierInfo : public testing::Test {
 protected:
  FichierInfo() : t(false) {
    // Province 1 with its capital and two other towns, province 2 with no town at all.
    c.Provinces[1] = {};
    c.Provinces[1].Nom = "Aube-Écarlate";
    c.Provinces[1].NuméroRégion = 1;
    c.Provinces[2].Nom = "Désert";
    c.Provinces[2].NuméroRégion = 1;
    c.Régions[1].Nom = "Haute-Véronne";
    c.Villes[1] = {"Sainte-Mère", true, 1};
    c.Villes[111] = {"Bourg-lès-Vaux", false, 1};
    c.Villes[200] = {"Oô", false, 1};
    c.CheminsInfo = {"", t.Fichier("ORVANE.INF")};
    c.DossierInfo = t.dossier.chemin();
    c.Messages.assign(200, "");
    for (int k : {18, 46, 102, 118, 119, 135}) c.Messages[static_cast<std::size_t>(k)] = "message " + std::to_string(k);
  }

  ProgrammeDeTest t;
  Programme& prog = t.prog;
  Communs& c = prog.communs;
};

// A default sheet: three empty lines, the capital twice, the towns in table order, the region,
// and an empty line at the end, in code page 1252.
TEST_F(FichierInfo, DefaultSheetGoldenBytes) {
  const std::string attendu =
      "\x1B\x00"
      "D\xE9partement : Aube-\xC9"
      "carlate"
      "\x7D\x00"
      "\r\n\r\n\r\nPr\xE9"
      "fecture : \r\n* Sainte-M\xE8"
      "re\r\n\r\nVille principale :\r\n* Sainte-M\xE8"
      "re\r\n* Bourg-l\xE8"
      "s-Vaux\r\n* O\xF4"
      "\r\n\r\nR\xE9"
      "gion : Haute-V\xE9"
      "ronne\r\n\r\n"s;
  EXPECT_EQ(Encoder_fiche(Fiche_par_défaut(prog, 1)), Complété(attendu));

  const Fiche sansVille = Fiche_par_défaut(prog, 2);
  EXPECT_EQ(sansVille.Texte,
            "\r\n\r\n\r\nPréfecture : \r\n* \r\n\r\nPas de sous préfecture dans ce département\r\n\r\n"
            "Région : Haute-Véronne\r\n\r\n");
}

TEST_F(FichierInfo, EditedSheetGoldenBytesAndTheSlotLimit) {
  EXPECT_EQ(Encoder_fiche({"Note", "Ligne 1\r\nÉté"}),
            Complété("\x04\x00Note\x0C\x00Ligne 1\r\n\xC9t\xE9"s));

  // 646 characters of title and text fill the slot; one more does not fit. A line break is two.
  std::string texte;
  for (int k = 0; k < 160; ++k) texte += "é\r\nà";
  Fiche juste{"Titre", texte + "x"};
  EXPECT_EQ(Longueur_fiche(juste), 650u);
  EXPECT_TRUE(Encoder_fiche(juste).has_value());
  juste.Nom += "!";
  EXPECT_EQ(Longueur_fiche(juste), 651u);
  EXPECT_FALSE(Encoder_fiche(juste).has_value());
}

// A damaged slot reads as an empty sheet and never past its own 650 bytes.
TEST_F(FichierInfo, DamagedSlotsReadAsEmptySheets) {
  struct Cas {
    const char* quoi;
    std::string octets;
    Fiche attendue;
  };
  const Cas cas[] = {
      {"past the end of the file", "", {}},
      {"one byte", "\x05", {}},
      {"title longer than the slot", Complété(Emplacement(700, "abc", 0, "")), {}},
      {"negative title length", Complété(Emplacement(0xFFFF, "abc", 0, "")), {}},
      {"text running one byte past the slot", Complété(Emplacement(2, "ab", 645, "")), {}},
      {"text filling the slot", Complété(Emplacement(2, "ab", 644, std::string(644, 'z'))), {"ab", std::string(644, 'z')}},
      {"text cut by the end of the file", Emplacement(2, "ab", 10, "abc"), {}},
      {"title with no text length", Emplacement(2, "ab", 0, "").substr(0, 4), {}},
      {"last slot ending right after its text", Emplacement(1, "\xC9", 2, "\r\n"), {"É", "\r\n"}},
      {"bytes after the text ignored", Complété(Emplacement(1, "a", 1, "b") + "\x7F\x7F\x7F"), {"a", "b"}},
  };
  for (const Cas& k : cas) EXPECT_EQ(Décoder_fiche(k.octets), k.attendue) << k.quoi;
  // A slot taken from a longer buffer stops at its 650 bytes.
  const std::string long_ = Complété(Emplacement(2, "ab", 645, std::string(645, 'z')));
  EXPECT_EQ(Décoder_fiche(long_ + "zz").Texte, "");
}

TEST_F(FichierInfo, CreationWritesEveryDefaultSheetOnceTheMessageIsShown) {
  Créer_fichier_info(prog, 1);
  ASSERT_EQ(t.shell.messages.size(), 1u);
  EXPECT_EQ(t.shell.messages[0].texte, "message 18");
  EXPECT_EQ(t.shell.messages[0].style, StyleInformation);
  EXPECT_EQ(t.shell.messages[0].titre, "message 102");
  const std::optional<std::string> octets = fichiers::Lire(c.CheminsInfo[1]);
  ASSERT_TRUE(octets.has_value());
  ASSERT_EQ(octets->size(), 110 * kTailleFiche);
  EXPECT_EQ(octets->substr(0, kTailleFiche), Encoder_fiche(Fiche_par_défaut(prog, 1)));
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 2), Fiche_par_défaut(prog, 2));
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 110)->Nom, "Département : ");

  // Another language's file comes without the message.
  c.CheminsInfo.push_back(t.Fichier("ORVANE2.INF"));
  t.shell.messages.clear();
  Créer_fichier_info(prog, 2);
  EXPECT_TRUE(t.shell.messages.empty());
  EXPECT_TRUE(fichiers::Existe(c.CheminsInfo[2]));
}

// A folder that cannot take the file: the player is told which folder refused it and what to do
// (119 with the folder, then 135), the folder dialog is asked once, then the game goes on without
// sheets rather than stopping.
TEST_F(FichierInfo, AFolderThatTakesNoFileGivesUpAfterTheMessages) {
  std::ofstream(t.Fichier("fichier")) << "x";
  c.DossierInfo = t.Fichier("fichier") + "/info";
  c.CheminsInfo[1] = c.DossierInfo + "/ORVANE.INF";
  Créer_fichier_info(prog, 1);
  ASSERT_EQ(t.shell.messages.size(), 3u);
  EXPECT_EQ(t.shell.messages[1].texte, "message 119 (" + c.DossierInfo + ")");
  EXPECT_EQ(t.shell.messages[1].titre, "message 46");
  EXPECT_EQ(t.shell.messages[2].texte, "message 135");
  EXPECT_EQ(t.shell.messages[2].titre, "message 118");
  EXPECT_EQ(c.ModeDialogue, ModeDossierInformation);
  EXPECT_FALSE(fichiers::Existe(c.CheminsInfo[1]));
  EXPECT_FALSE(Lire_fiche(c.CheminsInfo[1], 1).has_value());
}

TEST_F(FichierInfo, AFileTheFolderHoldsAlreadyIsKept) {
  std::ofstream(c.CheminsInfo[1]) << "mine";
  Créer_fichier_info(prog, 1);
  EXPECT_EQ(fichiers::Lire(c.CheminsInfo[1]), "mine");
}

// Reading never makes the file: a missing one would otherwise stay empty for good.
TEST_F(FichierInfo, ReadingAMissingFileCreatesNothing) {
  EXPECT_FALSE(Lire_fiche(c.CheminsInfo[1], 3).has_value());
  EXPECT_EQ(test::Autre_copie_enregistre(c.CheminsInfo[1], 3, {"a", "b"}), EcritureFiche::Impossible);
  EXPECT_FALSE(fichiers::Existe(c.CheminsInfo[1]));
}

// A save writes its own slot and nothing else, even a long multi-line one; a slot past the end of
// a short file is written at its place.
TEST_F(FichierInfo, ASaveWritesExactlyItsSlot) {
  Créer_fichier_info(prog, 1);
  const std::string avant = *fichiers::Lire(c.CheminsInfo[1]);
  std::string lignes;
  while (lignes.size() < 600) lignes += "Ligne été\r\n";
  const Fiche longue{"Titre", lignes};
  ASSERT_EQ(test::Autre_copie_enregistre(c.CheminsInfo[1], 5, longue), EcritureFiche::Faite);
  const std::string après = *fichiers::Lire(c.CheminsInfo[1]);
  ASSERT_EQ(après.size(), avant.size());
  EXPECT_EQ(après.substr(0, 4 * kTailleFiche), avant.substr(0, 4 * kTailleFiche));
  EXPECT_EQ(après.substr(5 * kTailleFiche), avant.substr(5 * kTailleFiche));
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 5), longue);
  EXPECT_EQ(test::Autre_copie_enregistre(c.CheminsInfo[1], 5, {"x", lignes + lignes}), EcritureFiche::TropLongue);
  EXPECT_EQ(Lire_fiche(c.CheminsInfo[1], 5), longue);

  const std::string court = t.Fichier("court.INF");
  std::ofstream(court, std::ios::binary) << *Encoder_fiche({"un", "1"});
  ASSERT_EQ(test::Autre_copie_enregistre(court, 3, {"trois", "3"}), EcritureFiche::Faite);
  EXPECT_EQ(fichiers::Lire(court)->size(), 3 * kTailleFiche);
  EXPECT_EQ(Lire_fiche(court, 2), Fiche{});
  EXPECT_EQ(Lire_fiche(court, 3), (Fiche{"trois", "3"}));
  EXPECT_EQ(Lire_fiche(court, 1), (Fiche{"un", "1"}));
}

// Two copies of the game editing one sheet: a save goes ahead only while the slot holds what this
// copy read, and then tells what the slot holds now, so that the next save is measured against it.
TEST_F(FichierInfo, ASaveChecksThatNoOtherCopyChangedTheSlot) {
  Créer_fichier_info(prog, 1);
  const std::string& chemin = c.CheminsInfo[1];
  std::string lu = *Lire_emplacement(chemin, 4);
  std::string autre = lu;
  ASSERT_EQ(Ecrire_fiche(chemin, 4, {"Autre copie", "Son texte"}, autre), EcritureFiche::Faite);
  EXPECT_EQ(autre, Encoder_fiche({"Autre copie", "Son texte"}));

  const std::string avant = *fichiers::Lire(chemin);
  EXPECT_EQ(Ecrire_fiche(chemin, 4, {"Moi", "Mon texte"}, lu), EcritureFiche::Changée);
  EXPECT_EQ(fichiers::Lire(chemin), avant);
  EXPECT_EQ(lu, autre);
  // Told, the player saves again over it.
  EXPECT_EQ(Ecrire_fiche(chemin, 4, {"Moi", "Mon texte"}, lu), EcritureFiche::Faite);
  EXPECT_EQ(Lire_fiche(chemin, 4), (Fiche{"Moi", "Mon texte"}));
  EXPECT_EQ(Ecrire_fiche(chemin, 4, {"Moi", std::string(700, 'x')}, lu), EcritureFiche::TropLongue);

  // A slot past the end of a short file reads as nothing and is written at its place.
  const std::string court = t.Fichier("court.INF");
  std::ofstream(court, std::ios::binary) << *Encoder_fiche({"un", "1"});
  std::string vide = *Lire_emplacement(court, 2);
  EXPECT_EQ(vide, "");
  EXPECT_EQ(Ecrire_fiche(court, 2, {"deux", "2"}, vide), EcritureFiche::Faite);
  EXPECT_EQ(Lire_fiche(court, 2), (Fiche{"deux", "2"}));
}

// Another copy saving the same sheet holds its slot: this one waits for it, then gives up without
// writing a byte and says that the slot is taken, not that the file cannot be written. The other
// slots are free meanwhile, and the slot once let go is written.
TEST_F(FichierInfo, ASlotAnotherCopyIsSavingIsLeftToIt) {
  Créer_fichier_info(prog, 1);
  const std::string& chemin = c.CheminsInfo[1];
  std::string lu = *Lire_emplacement(chemin, 4);
  std::string voisin = *Lire_emplacement(chemin, 5);
  const std::string avant = *fichiers::Lire(chemin);
  test::EmplacementTenu autre(chemin, 4);
  ASSERT_TRUE(autre.Tenu());
  EXPECT_EQ(Ecrire_fiche(chemin, 4, {"Moi", "Mon texte"}, lu), EcritureFiche::Occupée);
  EXPECT_EQ(fichiers::Lire(chemin), avant);
  EXPECT_EQ(lu, Lire_emplacement(chemin, 4));
  EXPECT_EQ(Ecrire_fiche(chemin, 5, {"Voisin", "Libre"}, voisin), EcritureFiche::Faite);
  autre.Lâcher();
  EXPECT_EQ(Ecrire_fiche(chemin, 4, {"Moi", "Mon texte"}, lu), EcritureFiche::Faite);
  EXPECT_EQ(Lire_fiche(chemin, 4), (Fiche{"Moi", "Mon texte"}));
}

// The other copy lets the slot go while this one waits for it: the save goes ahead then. It lets
// go about 100 ms into a wait of 2 s, room enough on a busy machine.
TEST_F(FichierInfo, ASlotLetGoDuringTheWaitIsWritten) {
  Créer_fichier_info(prog, 1);
  const std::string& chemin = c.CheminsInfo[1];
  std::string lu = *Lire_emplacement(chemin, 4);
  test::EmplacementTenu autre(chemin, 4);
  ASSERT_TRUE(autre.Tenu());
  std::thread lâcher([&autre] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    autre.Lâcher();
  });
  const EcritureFiche r = Ecrire_fiche(chemin, 4, {"Moi", "Mon texte"}, lu);
  lâcher.join();
  EXPECT_EQ(r, EcritureFiche::Faite);
  EXPECT_EQ(Lire_fiche(chemin, 4), (Fiche{"Moi", "Mon texte"}));
}

// A file the player made read-only is never written, even by root, who may write through the mode
// bits; the editor then tells what failed.
TEST_F(FichierInfo, AWriteProtectedFileIsNeverWritten) {
  Créer_fichier_info(prog, 1);
  const std::string& chemin = c.CheminsInfo[1];
  const std::string avant = *fichiers::Lire(chemin);
  std::filesystem::permissions(chemin, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  std::string lu = *Lire_emplacement(chemin, 1);
  EXPECT_EQ(Ecrire_fiche(chemin, 1, {"a", "b"}, lu), EcritureFiche::Impossible);
  EXPECT_EQ(fichiers::Lire(chemin), avant);
}

}  // namespace
}  // namespace orvane
