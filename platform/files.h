#pragma once
// Files and folders as the game needs them: whole-file reads, atomic replacement, and the
// process's current folder (where the bare names of setup files are opened).
#include <optional>
#include <string>
#include <string_view>

namespace orvane::fichiers {

// The whole content, or nothing when the file cannot be read.
std::optional<std::string> Lire(const std::string& chemin);
// Replaces the file atomically: a temporary file in the same folder, flushed, then renamed over
// the old one, so that a failed write keeps the old content. False on any failure.
bool Remplacer(const std::string& chemin, std::string_view contenu);
// Up to length bytes from offset: fewer (maybe none) where the file ends; nothing when the file
// cannot be read. Never creates the file.
std::optional<std::string> LireA(const std::string& chemin, std::size_t position, std::size_t longueur);
// Writes length bytes at offset, growing the file as needed (files written record by record).
// With créer false a missing file is not created and the write fails.
bool EcrireA(const std::string& chemin, std::size_t position, std::string_view contenu, bool créer = true);
bool Existe(const std::string& chemin);       // a regular file
bool DossierExiste(const std::string& chemin);
bool Supprimer(const std::string& chemin);
bool CréerDossier(const std::string& chemin);
std::string DossierCourant();
bool ChangerDossier(const std::string& chemin);
// The folder of the running executable, without a trailing separator ("/" for the root).
std::string DossierExécutable();
// The per-user configuration folder: $XDG_CONFIG_HOME, else ~/.config.
std::string DossierConfiguration();

}  // namespace orvane::fichiers
