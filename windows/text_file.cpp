#include "windows/text_file.h"

#include "platform/files.h"
#include "platform/text.h"
#include "startup/message_table.h"
#include "state/programme.h"

namespace orvane {

std::string Octets_texte(const std::vector<std::string>& lignes, const std::string& finDeLigne) {
  std::string texte;
  for (const std::string& l : lignes) {
    texte += l;
    texte += finDeLigne;
  }
  return texte::VersCp1252(texte);
}

bool Ecrire_texte(const std::string& chemin, const std::vector<std::string>& lignes, const std::string& finDeLigne) {
  // A file the player protected against writing is left as it is, as the setup file is: the
  // rename would replace it whatever its mode.
  return !fichiers::ProtégéEnEcriture(chemin) && fichiers::Remplacer(chemin, Octets_texte(lignes, finDeLigne));
}

void Signaler_écriture_impossible(Programme& prog, const std::string& chemin) {
  prog.shell().MsgBox(Message(prog, 134) + chemin + " ! " + prog.communs.FinDeLigne + Message(prog, 135),
                      StyleInformation, Message(prog, 46));
}

}  // namespace orvane
