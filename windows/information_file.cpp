#include "windows/information_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "mainwindow/ecran_principal.h"
#include "platform/files.h"
#include "platform/records.h"
#include "platform/text.h"
#include "play/setup_file.h"
#include "startup/geography.h"
#include "startup/message_table.h"
#include "startup/start.h"
#include "startup/folder_dialog.h"
#include "state/programme.h"

namespace orvane {

Fiche Décoder_fiche(std::string_view emplacement) {
  LecteurEnregistrements lecteur(emplacement.substr(0, kTailleFiche), kTailleFiche);
  Fiche f;
  if (!lecteur.Texte(f.Nom) || !lecteur.Texte(f.Texte)) return {};
  return f;
}

std::size_t Longueur_fiche(const Fiche& f) {
  return 4 + texte::VersCp1252(f.Nom).size() + texte::VersCp1252(f.Texte).size();
}

std::optional<std::string> Encoder_fiche(const Fiche& f) {
  EcrivainEnregistrements écrivain(kTailleFiche);
  écrivain.Article();
  if (!écrivain.Texte(f.Nom) || !écrivain.Texte(f.Texte)) return std::nullopt;
  return écrivain.OctetsComplets();
}

namespace {

bool Numéro_valide(int16_t n) { return n >= 1 && n <= kNbProvinces; }
std::size_t Début(int16_t n) { return static_cast<std::size_t>(n - 1) * kTailleFiche; }

}  // namespace

std::optional<std::string> Lire_emplacement(const std::string& chemin, int16_t n) {
  if (!Numéro_valide(n)) return std::string();
  return fichiers::LireA(chemin, Début(n), kTailleFiche);
}

std::optional<Fiche> Lire_fiche(const std::string& chemin, int16_t n) {
  const std::optional<std::string> octets = Lire_emplacement(chemin, n);
  if (!octets) return std::nullopt;
  return Décoder_fiche(*octets);
}

namespace {

// The slot is held against the other copies of the game from the comparison to the write; a copy
// that keeps it longer than this is saving it, and is left to it.
constexpr auto kAttenteEmplacement = std::chrono::seconds(2);

// Slot n of the file open on fd, already held, written while it still holds lu.
EcritureFiche Comparer_et_écrire(int fd, int16_t n, const std::string& octets, std::string& lu) {
  const std::optional<std::string> maintenant = fichiers::LireA(fd, Début(n), kTailleFiche);
  if (!maintenant) return EcritureFiche::Impossible;
  if (*maintenant != lu) {
    lu = *maintenant;
    return EcritureFiche::Changée;
  }
  if (!fichiers::EcrireA(fd, Début(n), octets)) return EcritureFiche::Impossible;
  lu = octets;
  return EcritureFiche::Faite;
}

}  // namespace

EcritureFiche Ecrire_fiche(const std::string& chemin, int16_t n, const Fiche& f, std::string& lu) {
  const std::optional<std::string> octets = Encoder_fiche(f);
  if (!octets) return EcritureFiche::TropLongue;
  // Root writes through the mode bits: a file the player made read-only is kept so all the same.
  if (!Numéro_valide(n) || fichiers::ProtégéEnEcriture(chemin)) return EcritureFiche::Impossible;
  struct stat st {};
  const int fd = fichiers::OuvrirRégulier(chemin, O_RDWR, st);
  if (fd < 0) return EcritureFiche::Impossible;
  EcritureFiche r = EcritureFiche::Impossible;
  switch (fichiers::VerrouillerPlage(fd, Début(n), kTailleFiche, kAttenteEmplacement)) {
    case fichiers::Verrou::Etat::Tenu:
      r = Comparer_et_écrire(fd, n, *octets, lu);
      break;
    case fichiers::Verrou::Etat::Occupé:
      r = EcritureFiche::Occupée;
      break;
    case fichiers::Verrou::Etat::Impossible:
      break;
  }
  if (::close(fd) != 0 && r == EcritureFiche::Faite) r = EcritureFiche::Impossible;
  return r;
}

Fiche Fiche_par_défaut(const Programme& prog, int16_t n) {
  const Communs& c = prog.communs;
  const std::string& fl = c.FinDeLigne;
  const DonnéesProvince& p = c.Provinces[static_cast<std::size_t>(n)];
  Fiche f;
  f.Nom = "Département : " + p.Nom;
  std::string& t = f.Texte;
  t = fl + fl + fl;
  t += "Préfecture : " + fl;
  t += "* " + Nom_capitale(prog, n) + fl + fl;
  const int16_t villes = Nombre_villes(prog, n);
  if (villes == 0) {
    t += "Pas de sous préfecture dans ce département" + fl;
  } else {
    t += "Ville principale :" + fl;
    for (int16_t k = 1; k <= villes; ++k) t += "* " + Nom_ville(prog, n, k) + fl;
  }
  t += fl;
  const int16_t r = p.NuméroRégion;
  t += "Région : " + (r >= 0 && r <= kNbRégions ? c.Régions[static_cast<std::size_t>(r)].Nom : std::string()) + fl;
  t += fl;
  return f;
}

void Choisir_dossier_info(Programme& prog) {
  Choisir_dossier(prog, ModeDossierInformation);
}

void Créer_fichier_info(Programme& prog, int16_t langue) {
  Communs& c = prog.communs;
  if (langue < 1 || static_cast<std::size_t>(langue) >= c.CheminsInfo.size()) return;
  if (langue == c.Langue) prog.shell().MsgBox(Message(prog, 18), StyleInformation, Message(prog, 102));
  if (!Dossier_inscriptible(c.DossierInfo)) {
    prog.shell().MsgBox(Message(prog, 119) + " (" + c.DossierInfo + ")", StyleInformation, Message(prog, 46));
    prog.shell().MsgBox(Message(prog, 135), StyleInformation, Message(prog, 118));
    c.ModeDialogue = ModeDossierInformation;
    Choisir_dossier_info(prog);
  }
  const std::string& chemin = c.CheminsInfo[static_cast<std::size_t>(langue)];
  // A file the newly chosen folder already holds is kept as it is.
  if (fichiers::Existe(chemin)) return;
  std::string octets;
  octets.reserve(kNbProvinces * kTailleFiche);
  for (int16_t n = 1; n <= kNbProvinces; ++n) {
    const std::optional<std::string> emplacement = Encoder_fiche(Fiche_par_défaut(prog, n));
    octets += emplacement ? *emplacement : std::string(kTailleFiche, '\0');
  }
  // The folder may still refuse files after the dialog: the game then goes on without sheets, and
  // the next start asks again.
  fichiers::Remplacer(chemin, octets);
}

}  // namespace orvane
