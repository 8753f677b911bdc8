#pragma once
// What the drive, folder and file lists show, read from the file system.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::dossiers {

// An absolute folder path without "." or "..", without a trailing "/" (except the root); a
// relative one is taken from the current folder; "/" when empty.
std::string Normaliser(std::string_view chemin);
// The "drives" of this system: the root, and the home folder.
std::vector<std::string> Lecteurs();
// The drive that holds a folder: the longest one.
std::string LecteurDe(const std::string& dossier);
// The folder and every folder above it, from the root down to the folder itself.
std::vector<std::string> Ancêtres(const std::string& dossier);
// The sub-folders of a folder (full paths) that can be entered, hidden ones left out, in name
// order ignoring case; nothing when the folder cannot be read.
std::optional<std::vector<std::string>> SousDossiers(const std::string& dossier);
// Whether a name matches a pattern: "*" and "?" wildcards, case ignored.
bool Correspond(std::string_view nom, std::string_view motif);
// The names of the files of a folder that match the pattern (several separated by ";"; "*.*" is
// every file), hidden ones left out, in name order ignoring case; nothing when the folder cannot
// be read.
std::optional<std::vector<std::string>> FichiersCorrespondants(const std::string& dossier, std::string_view motif);

}  // namespace orvane::dossiers
