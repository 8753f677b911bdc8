#include "startup/temporaires.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/registry_store.h"
#include "platform/text.h"
#include "state/programme.h"

namespace orvane {
namespace {

// A rewrite takes a fraction of a second: a temporary this old belongs to no running copy.
constexpr auto kÂgeAbandon = std::chrono::minutes(10);

// The files the game rewrites whole, each through a temporary of its own name.
bool Fichier_du_jeu(std::string_view nom, std::string_view magasin) {
  static constexpr std::array<std::string_view, 6> kNoms = {"ORVANE.TXT", "ORVANE_SP.TXT", "ORVA_STA.TXT",
                                                            "ORVANE.INF", "~tmp.~co",      "~zut.tmp"};
  for (std::string_view n : kNoms)
    if (nom == n) return true;
  const std::string majuscules = texte::UCase(nom);
  if (majuscules.size() > 4 && (majuscules.ends_with(".SCO") || majuscules.ends_with(".CAO"))) return true;
  // The store, and the copy it keeps of a damaged content.
  return !magasin.empty() && nom.starts_with(magasin) &&
         (nom.size() == magasin.size() || nom.substr(magasin.size()).starts_with(".endommagé-"));
}

}  // namespace

void Supprimer_temporaires_abandonnés(Programme& prog) {
  const Communs& c = prog.communs;
  std::string magasin, dossierMagasin;
  if (prog.services.registre) {
    const std::filesystem::path f(prog.services.registre->Fichier());
    magasin = f.filename().string();
    dossierMagasin = f.parent_path().string();
  }
  std::set<std::string> dossiers;
  for (const std::string& d : {c.DossierProgramme, c.DossierSauvegarde, c.DossierInfo, dossierMagasin})
    if (fichiers::Absolu(d)) dossiers.insert(d);
  for (const std::string& d : dossiers) {
    // The store's name is the game's in the store's folder only.
    const std::string_view magasinDuDossier = d == dossierMagasin ? std::string_view(magasin) : std::string_view();
    fichiers::SupprimerTemporairesAbandonnés(
        d, [&](std::string_view nom) { return Fichier_du_jeu(nom, magasinDuDossier); },
        std::chrono::duration_cast<std::chrono::seconds>(kÂgeAbandon));
  }
}

}  // namespace orvane
