#include "windows/information_file.h"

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

std::optional<Fiche> Lire_fiche(const std::string& chemin, int16_t n) {
  if (!Numéro_valide(n)) return Fiche{};
  const std::optional<std::string> octets = fichiers::LireA(chemin, Début(n), kTailleFiche);
  if (!octets) return std::nullopt;
  return Décoder_fiche(*octets);
}

bool Ecrire_fiche(const std::string& chemin, int16_t n, const Fiche& f) {
  if (!Numéro_valide(n)) return false;
  const std::optional<std::string> octets = Encoder_fiche(f);
  return octets && fichiers::EcrireA(chemin, Début(n), *octets, false);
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
