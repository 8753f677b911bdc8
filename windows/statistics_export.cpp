#include "windows/statistics_export.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/text.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "platform/files.h"
#include "windows/statistics_ranking.h"
#include "windows/text_file.h"

namespace orvane {
namespace {

// A value of one item in one stage: its points, or whether it was found at no cost or never.
std::string Valeur(int32_t points, bool trouvée) {
  if (points == 0) return trouvée ? "     0" : "------";
  char six[16];
  std::snprintf(six, sizeof six, "%06d", points);
  return Zéros_en_espaces(six);
}

// Labels padded to the longest label of the whole table (items out of play included) plus five,
// so that every TAB of a section stands in the same column.
class Colonne {
 public:
  Colonne(int premier, int dernier, std::function<std::string(int)> libellé) : libellé_(std::move(libellé)) {
    for (int i = premier; i <= dernier; ++i) largeur_ = std::max(largeur_, texte::Len(libellé_(i)));
  }
  std::string operator()(int i) const {
    const std::string l = libellé_(i);
    return l + texte::Space(largeur_ - texte::Len(l) + 5);
  }

 private:
  std::function<std::string(int)> libellé_;
  std::size_t largeur_ = 0;
};

}  // namespace

std::string Zéros_en_espaces(const std::string& texte) {
  if (texte == "000000") return "     0";
  const std::size_t i = texte.find_first_not_of('0');
  if (i == std::string::npos) return texte;
  return std::string(i, ' ') + texte.substr(i);
}

std::vector<std::string> Lignes_statistiques(Programme& prog) {
  const Communs& c = prog.communs;
  std::vector<std::string> lignes{Message(prog, 163) + "/" + Message(prog, 164) + "/" + Message(prog, 165)};

  Trier_provinces_par_pertes(prog);
  const Colonne provinces(1, kNbProvinces, [&](int p) { return c.Provinces[p].Nom; });
  for (int k = 1; k <= c.NbProvinces; ++k) {
    const int p = c.Classement[k];
    const DonnéesProvince& d = c.Provinces[p];
    std::string ligne = provinces(p);
    for (int étape : {EtapeProvinces, EtapeDrapeaux, EtapeVilles})
      ligne += "\t" + Valeur(d.PointsPerdus[étape], d.TrouvéeEtape[étape]);
    lignes.push_back(std::move(ligne));
  }

  lignes.insert(lignes.end(), {"", "", Message(prog, 149)});
  Trier_régions_par_pertes(prog);
  const Colonne régions(1, kNbRégions, [&](int r) { return c.Régions[r].Nom; });
  for (int k = 1; k <= c.NbRégions; ++k) {
    const int r = c.Classement[k];
    lignes.push_back(régions(r) + "\t" + Valeur(c.Régions[r].PointsPerdus, c.Régions[r].Trouvée));
  }

  lignes.insert(lignes.end(), {"", "", Message(prog, 165)});
  Trier_villes_par_pertes(prog);
  const Colonne villes(1, kNbVilles, [&](int t) { return Libellé_ville(prog, static_cast<int16_t>(t)); });
  for (int k = 1; k <= c.NbVilles; ++k) {
    const int t = c.Classement[k];
    lignes.push_back(villes(t) + "\t" + Valeur(c.Villes[t].PointsPerdus, c.Villes[t].Trouvée));
  }
  return lignes;
}

std::string Enregistrer_statistiques(Programme& prog) {
  const Communs& c = prog.communs;
  const std::vector<std::string> lignes = Lignes_statistiques(prog);
  // An installed game's program folder is read-only: the saves folder takes the file then.
  std::string chemin = Chemin(c.DossierProgramme, kFichierStatistiques);
  if (Ecrire_texte(chemin, lignes, c.FinDeLigne)) return chemin;
  // A file the player made read-only there is refused, not written elsewhere in its place.
  if (!c.DossierSauvegarde.empty() && !fichiers::SansDroitDEcriture(chemin)) {
    chemin = Chemin(c.DossierSauvegarde, kFichierStatistiques);
    if (Ecrire_texte(chemin, lignes, c.FinDeLigne)) return chemin;
  }
  Signaler_écriture_impossible(prog, chemin);
  return "";
}

}  // namespace orvane
