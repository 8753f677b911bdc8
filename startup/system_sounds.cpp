#include "startup/system_sounds.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "platform/registry_store.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "state/settings.h"

namespace orvane {
namespace {

struct SonSystème {
  const char* clé;
  std::string Communs::*sauvegarde;
  const char* copie;  // the value of the program key that keeps the sound until it is given back
};

// Always handled in this order.
const std::array<SonSystème, 4> kSons = {{
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemExclamation\\.current",
     &Communs::SonSystemExclamation, "son coupé SystemExclamation"},
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemAsterisk\\.current",
     &Communs::SonSystemAsterisk, "son coupé SystemAsterisk"},
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemHand\\.current", &Communs::SonSystemHand, "son coupé SystemHand"},
    {"HKEY_CURRENT_USER\\AppEvents\\Schemes\\Apps\\.Default\\SystemQuestion\\.current",
     &Communs::SonSystemQuestion, "son coupé SystemQuestion"},
}};

// The copies of the game that hold the sounds silent, one "pid.start" each, space-separated.
constexpr const char* kCopiesEnCours = "copies en cours";

// A running process as "pid.start", its start time telling it from a later process given the id of
// a killed copy; "" when no such process runs (a zombie counts as ended).
std::string Identité(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string ligne;
  if (pid <= 0 || !std::getline(in, ligne)) return {};
  // The name in parentheses may hold blanks: the fields are counted after it.
  const auto nom = ligne.rfind(')');
  if (nom == std::string::npos) return {};
  std::istringstream champs(ligne.substr(nom + 1));
  std::string état, début;
  champs >> état;
  for (int k = 4; k <= 22 && champs >> début;) ++k;  // field 22: the start time
  if (!champs || état == "Z" || état == "X") return {};
  return std::to_string(pid) + "." + début;
}

bool EnCours(const std::string& copie) {
  long pid = 0;
  std::istringstream(copie) >> pid;
  return !copie.empty() && Identité(pid) == copie;
}

// Waited for at most this long: a copy holds it only while it starts or ends.
constexpr auto kAttenteCopies = std::chrono::seconds(2);

// The lock of the list of copies running, so that two copies starting or ending at once both count.
std::string VerrouCopies(const MagasinRegistre& magasin) { return magasin.Fichier() + ".copies.verrou"; }

// Puts this copy in the list of copies running (présente) or takes it out, dropping the copies that
// ended without a word (killed); true when another copy still runs. Called under the list's lock.
bool Autres_copies(Programme& prog, bool présente) {
  std::string liste;
  Lire_registre(prog, kCléProgramme, kCopiesEnCours, liste);
  const std::string moi = Identité(::getpid());
  std::istringstream copies(liste);
  std::string nouvelle, copie;
  bool autres = false;
  while (copies >> copie) {
    if (copie == moi || !EnCours(copie)) continue;
    autres = true;
    nouvelle += copie + " ";
  }
  if (présente && !moi.empty()) nouvelle += moi;
  while (!nouvelle.empty() && nouvelle.back() == ' ') nouvelle.pop_back();
  if (nouvelle != liste) Ecrire_registre(prog, kCléProgramme, kCopiesEnCours, nouvelle);
  return autres;
}

}  // namespace

void Couper_sons_système(Programme& prog) {
  if (!prog.services.registre) return;
  // The sounds are blanked and this copy listed as running under one lock, or not blanked at all:
  // a copy left out of the list would have another copy's end give the sounds back under it.
  const fichiers::Verrou verrou(VerrouCopies(*prog.services.registre), kAttenteCopies);
  if (!verrou.Tenu()) return;
  bool unSonCoupé = false;  // this copy holds at least one sound silent
  for (const auto& son : kSons) {
    std::string& sauvegarde = prog.communs.*son.sauvegarde;
    // A sound that cannot be read is neither blanked now nor written at the close.
    if (Lire_registre(prog, son.clé, "", sauvegarde) != 0) continue;
    if (sauvegarde.empty()) {
      // Blank with a copy kept: another copy of the game, running or killed while it ran, blanked
      // it, and the copy is the player's sound. A sound the player set since is never replaced.
      std::string copie;
      if (Lire_registre(prog, kCléProgramme, son.copie, copie) == 0 && !copie.empty()) {
        sauvegarde = copie;
        unSonCoupé = true;
      }
      continue;
    }
    // Kept in the store before it is blanked, so that nothing is lost if the game never closes;
    // a sound that cannot be kept is left playing.
    if (Créer_clé(prog, kCléProgramme) != 0 || Ecrire_registre(prog, kCléProgramme, son.copie, sauvegarde) != 0) {
      sauvegarde.clear();
      continue;
    }
    Ecrire_registre_bis(prog, son.clé, "", "");
    unSonCoupé = true;
  }
  if (unSonCoupé) Autres_copies(prog, true);
}

void Rétablir_sons_système(Programme& prog) {
  if (!prog.services.registre) return;
  // Under the lock of the start: a copy starting meanwhile never has its sounds given back. Without
  // it the kept copies stay in the store, for the next copy of the game to give back.
  const fichiers::Verrou verrou(VerrouCopies(*prog.services.registre), kAttenteCopies);
  if (!verrou.Tenu()) return;
  // The last copy of the game to end gives the sounds back.
  if (Autres_copies(prog, false)) return;
  for (const auto& son : kSons) {
    std::string valeur, copie;
    if (Lire_registre(prog, son.clé, "", valeur) != 0) continue;
    const bool copieGardée = Lire_registre(prog, kCléProgramme, son.copie, copie) == 0 && !copie.empty();
    // A sound that is not blank now was never blanked, or the player has set it since: it stays,
    // and a kept copy of an older sound goes, lest a later start bring it back.
    if (!valeur.empty()) {
      if (copieGardée) Ecrire_registre(prog, kCléProgramme, son.copie, "");
      continue;
    }
    // The kept copy is the newest: a copy started later keeps a sound the player set meanwhile.
    valeur = copieGardée ? copie : prog.communs.*son.sauvegarde;
    // The kept copy goes once the sound is back, never before.
    if (!valeur.empty() && Ecrire_registre_bis(prog, son.clé, "", valeur) == 0)
      Ecrire_registre(prog, kCléProgramme, son.copie, "");
  }
}

}  // namespace orvane
