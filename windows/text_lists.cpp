/*
 * Builds the two revision lists as lines and writes them into the saves folder through
 * Ecrire_texte, telling the player where they went or that writing failed. The provinces list
 * gives, for each province, its name, capital, other towns and region, with each entry closed by a
 * rule; the towns list gives every town with its province, in the name order from Villes_par_nom.
 */
#include "windows/text_lists.h"

#include <utility>

#include "startup/geography.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "platform/files.h"
#include "windows/statistics_ranking.h"
#include "windows/text_file.h"

namespace orvane {
namespace {

const std::string kTirets(20, '-');

// The title, the blank line and the first rule that open both lists.
std::vector<std::string> Entête(const Programme& prog) {
  return {Message(prog, 110) + ", " + Message(prog, 0), "", kTirets};
}

// No other town gives message 160; one gives message 159, " : " and its name; several give message
// 173 followed by the names in table order, the first after a space and the rest after commas.
std::string Autres_villes(const Programme& prog, int16_t province) {
  const Communs& c = prog.communs;
  std::vector<const std::string*> noms;
  for (int t = 1; t <= kNbVilles; ++t)
    if (c.Villes[t].NuméroProvince == province && !c.Villes[t].Capitale) noms.push_back(&c.Villes[t].Nom);
  if (noms.empty()) return Message(prog, 160);
  if (noms.size() == 1) return Message(prog, 159) + " : " + *noms[0];
  std::string ligne = Message(prog, 173);
  for (std::size_t k = 0; k < noms.size(); ++k) ligne += (k == 0 ? " " : ", ") + *noms[k];
  return ligne;
}

const std::string& Nom_région(const Communs& c, int16_t r) {
  // Static, so the reference returned for an out-of-range region outlives the call.
  static const std::string kAucun;
  return r >= 0 && r <= kNbRégions ? c.Régions[r].Nom : kAucun;
}

void Créer_liste(Programme& prog, const char* nom, const std::vector<std::string>& lignes) {
  // Only the saves folder is tried; nothing falls back to another folder.
  const std::string chemin = Chemin(prog.communs.DossierSauvegarde, nom);
  if (Ecrire_texte(chemin, lignes, prog.communs.FinDeLigne))
    prog.shell().MsgBox(Message(prog, 133) + chemin, StyleInformation, Message(prog, 62));
  else
    Signaler_écriture_impossible(prog, chemin);
}

}  // namespace

std::vector<std::string> Lignes_liste_provinces(const Programme& prog) {
  const Communs& c = prog.communs;
  std::vector<std::string> lignes = Entête(prog);
  // Every province of the table is listed, whether or not it is in play.
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    lignes.push_back(c.Provinces[i].Nom);
    lignes.push_back(Message(prog, 158) + Nom_capitale(prog, i));
    lignes.push_back(Autres_villes(prog, i));
    lignes.push_back(Message(prog, 161) + Nom_région(c, c.Provinces[i].NuméroRégion));
    lignes.push_back(kTirets);
  }
  return lignes;
}

std::array<int16_t, kNbVilles + 1> Villes_par_nom(const Programme& prog) {
  const Communs& c = prog.communs;
  std::array<int16_t, kNbVilles + 1> ordre{};
  // Starts as the identity order, with slot 0 unused.
  for (int16_t k = 1; k <= kNbVilles; ++k) ordre[k] = k;
  // The exchange sort of the list as it always was: equal names never move, so the order of
  // homonyms is the one this loop gives, not a stable sort's. UTF-8 byte order is code order.
  for (int i = 1; i <= kNbVilles; ++i)
    for (int j = 1; j <= kNbVilles; ++j)
      if (c.Villes[ordre[j]].Nom > c.Villes[ordre[i]].Nom) std::swap(ordre[i], ordre[j]);
  return ordre;
}

std::vector<std::string> Lignes_liste_villes(const Programme& prog) {
  const Communs& c = prog.communs;
  std::vector<std::string> lignes = Entête(prog);
  const auto ordre = Villes_par_nom(prog);
  for (int k = 1; k <= kNbVilles; ++k) {
    lignes.push_back(c.Villes[ordre[k]].Nom + " : " + Province_de_ville(prog, ordre[k]));
  }
  return lignes;
}

void Créer_liste_provinces(Programme& prog) {
  Créer_liste(prog, kFichierListeProvinces, Lignes_liste_provinces(prog));
}

void Créer_liste_villes(Programme& prog) { Créer_liste(prog, kFichierListeVilles, Lignes_liste_villes(prog)); }

}  // namespace orvane
