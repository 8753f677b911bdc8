#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/help_file.h"
#include "support/mutations.h"
#include "support/programme_de_test.h"

namespace orvane {
namespace {

// Damaged copies of the shipped help: each is read without a crash or a hang, every body line
// ends with its line feed and no topic comes from nothing.
TEST(FichierAideFuzz, MutatedHelpFilesAreReadSafely) {
  const auto livré = fichiers::Lire(std::string(test::kDossierRessources) + "/ORVANE.HLP");
  ASSERT_TRUE(livré);
  const std::string graines[] = {*livré, livré->substr(0, 3000), "@@ 1 a\nb\r\n@@ 2 c\n"};
  test::Mutations m(1036);
  for (int essai = 0; essai < 3000; ++essai) {
    std::string f = graines[essai % 3];
    m.Abîmer(f, "@@ 0123456789-+\r\n\xEF\xBB\xBF");
    const auto r = Lire_rubriques_aide(f);
    std::size_t marqueurs = 0;
    for (std::size_t i = 0; (i = f.find("@@", i)) != std::string::npos; i += 2) ++marqueurs;
    ASSERT_LE(r.size(), marqueurs) << "try " << essai;
    for (const auto& rubrique : r) ASSERT_TRUE(rubrique.html.empty() || rubrique.html.back() == '\n');
  }
}

}  // namespace
}  // namespace orvane
