#pragma once
// The plain texts the game writes for the player to keep or print: composed whole in memory, then
// written in code page 1252 with every line ended, replacing the old file atomically.
#include <string>
#include <vector>

namespace orvane {

struct Programme;

// The file's bytes: every line in code page 1252, each one followed by the line end.
std::string Octets_texte(const std::vector<std::string>& lignes, const std::string& finDeLigne);
// False when the file could not be written or is protected against writing; an old file of that
// name is then left as it was.
bool Ecrire_texte(const std::string& chemin, const std::vector<std::string>& lignes, const std::string& finDeLigne);
// Tells the player that the file at chemin could not be written (any file the game rewrites).
void Signaler_écriture_impossible(Programme& prog, const std::string& chemin);

}  // namespace orvane
