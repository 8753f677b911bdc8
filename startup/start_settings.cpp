#include "startup/start_settings.h"

#include <cmath>

#include "platform/files.h"
#include "platform/text.h"
#include "play/setup_file.h"
#include "startup/folder_dialog.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/registry.h"
#include "startup/system_sounds.h"
#include "startup/title_hooks.h"
#include "startup/update_list.h"

namespace orvane {
namespace {

constexpr const char* kFichierDeLancement = "ORVANE.SCO";
constexpr int kJoursEntreAnnonces = 60;
constexpr std::size_t kLongueurNom = 20;

std::string Aujourdhui(Programme& prog) { return DateCourte(prog.services.horloge->Aujourdhui()); }

// A folder read back from the store is used only when it names itself, whatever the current folder.
bool Dossier_utilisable(const std::string& dossier) {
  return fichiers::Absolu(dossier) && Dossier_inscriptible(dossier);
}

void Demander_dossier_sauvegarde(Programme& prog) {
  prog.shell().MsgBox(Message(prog, 122), StyleInformation, Message(prog, 118));
  Choisir_dossier(prog, ModeDossierSauvegarde);
}

// The program folder when it takes files (a copy run from its build folder); else, installed,
// the player chooses.
void Dossier_sauvegarde_par_défaut(Programme& prog) {
  Communs& c = prog.communs;
  if (!Dossier_inscriptible(c.DossierProgramme)) {
    Demander_dossier_sauvegarde(prog);
    return;
  }
  c.DossierSauvegarde = c.DossierProgramme;
  c.FichierParamétrage = Chemin(c.DossierSauvegarde, kFichierDeLancement);
  Ecrire_registre(prog, kCléProgramme, "répertoire", c.DossierSauvegarde);
  Ecrire_registre(prog, kCléProgramme, "fichier de lancement", c.FichierParamétrage);
}

// The information file goes beside the program when it can, else beside the saves, else in the
// player's own folder.
std::string Dossier_info_par_défaut(const Programme& prog) {
  const Communs& c = prog.communs;
  if (Dossier_inscriptible(c.DossierProgramme)) return c.DossierProgramme;
  return Dossier_utilisable(c.DossierSauvegarde) ? c.DossierSauvegarde : fichiers::DossierPersonnel();
}

void Dossier_info_par_défaut_enregistré(Programme& prog) {
  prog.communs.DossierInfo = Dossier_info_par_défaut(prog);
  Ecrire_registre(prog, kCléProgramme, "répertoire information", prog.communs.DossierInfo);
}

// Nothing read or written: the store cannot be reached.
void Paramètres_sans_registre(Programme& prog) {
  Communs& c = prog.communs;
  c.Langue = 1;
  Charger_textes(prog);
  c.DossierSauvegarde = Dossier_inscriptible(c.DossierProgramme) ? c.DossierProgramme : fichiers::DossierPersonnel();
  c.FichierParamétrage = Chemin(c.DossierSauvegarde, kFichierDeLancement);
  c.DossierInfo = Dossier_info_par_défaut(prog);
}

// The language number at the start of a text; language 1 for anything else.
int16_t Langue_lue(const std::string& v) {
  const double n = std::nearbyint(texte::Val(v));
  return n >= 1 && n <= 32767 ? static_cast<int16_t>(n) : int16_t{1};
}

// Same version: the notice when the last one is 60 days old or more. A "date" that is no date,
// or one after today, is replaced by today's without a notice.
void Démarrage_ordinaire(Programme& prog, std::string v) {
  Lire_registre(prog, kCléSérie, "date", v);
  Lire_versions_installées(prog);
  const Date aujourdhui = prog.services.horloge->Aujourdhui();
  Date dernière;
  bool écrire = true;
  if (LireDateCourte(v, dernière) && !Avant(aujourdhui, dernière)) {
    if (NuméroJour(aujourdhui) - NuméroJour(dernière) >= kJoursEntreAnnonces)
      Afficher_mises_à_jour(prog);
    else
      écrire = false;
  }
  if (écrire) Ecrire_registre_bis(prog, kCléSérie, "date", DateCourte(aujourdhui));
}

// After a new version or at an ordinary start.
void Lire_paramètres(Programme& prog) {
  Communs& c = prog.communs;
  Lire_registre(prog, kCléProgramme, "joueur", c.Joueur);
  // Twenty letters, counted with their accents joined to them.
  c.Joueur = texte::Left(texte::Composé(c.Joueur), kLongueurNom);
  Lire_registre(prog, kCléProgramme, "répertoire", c.DossierSauvegarde);
  if (!Dossier_utilisable(c.DossierSauvegarde)) Demander_dossier_sauvegarde(prog);
  Lire_registre(prog, kCléProgramme, "fichier de lancement", c.FichierParamétrage);
  Lire_registre(prog, kCléProgramme, "répertoire information", c.DossierInfo);
  if (!fichiers::Absolu(c.DossierInfo)) c.DossierInfo = Dossier_info_par_défaut(prog);
}

// Every path is absolute from here on, and the saves folder is the current folder: nothing
// depends on the folder the game was started from.
void Entrer_dossier_sauvegarde(Programme& prog) {
  Communs& c = prog.communs;
  if (!fichiers::Absolu(c.DossierSauvegarde)) c.DossierSauvegarde = fichiers::DossierPersonnel();
  if (!fichiers::Absolu(c.FichierParamétrage)) c.FichierParamétrage = Chemin(c.DossierSauvegarde, kFichierDeLancement);
  if (!fichiers::Absolu(c.DossierInfo)) c.DossierInfo = Dossier_info_par_défaut(prog);
  fichiers::ChangerDossier(c.DossierSauvegarde);
}

}  // namespace

void Initialiser_paramètres(Programme& prog) {
  Communs& c = prog.communs;
  prog.spéciaux.Version = prog.chaînes.Texte(1000);
  Fusionner_table_des_titres(prog);
  Sans_effet(prog, std::string());
  std::string v;
  const int32_t r = Lire_registre(prog, kCléProgramme, "version", v);
  if (r == -2 || (r == 0 && v.empty())) {
    Créer_paramètres_par_défaut(prog);
  } else if (r == -1) {
    if (Créer_clé(prog, kCléProgramme) == 0)
      Créer_paramètres_par_défaut(prog);
    else
      Paramètres_sans_registre(prog);
  } else {
    Lire_registre(prog, kCléProgramme, "langue", v);
    c.Langue = Langue_lue(v);
    Charger_textes(prog);
    Lire_registre(prog, kCléProgramme, "version", v);
    if (v != prog.spéciaux.Version)
      Initialiser_registre(prog);
    else
      Démarrage_ordinaire(prog, v);
    Lire_paramètres(prog);
  }
  Entrer_dossier_sauvegarde(prog);
  Couper_sons_système(prog);
}

void Créer_paramètres_par_défaut(Programme& prog) {
  Communs& c = prog.communs;
  Ecrire_registre(prog, kCléSérie, "date", Aujourdhui(prog));
  Ecrire_registre(prog, kCléProgramme, "version", prog.spéciaux.Version);
  Ecrire_registre(prog, kCléProgramme, "joueur", "");
  Ecrire_registre(prog, kCléProgramme, "langue", "1");
  c.Langue = 1;
  Charger_textes(prog);
  Dossier_sauvegarde_par_défaut(prog);
  Dossier_info_par_défaut_enregistré(prog);
  Lire_versions_installées(prog);
  Afficher_mises_à_jour(prog);
}

void Initialiser_registre(Programme& prog) {
  Ecrire_registre(prog, kCléSérie, "date", Aujourdhui(prog));
  Ecrire_registre(prog, kCléProgramme, "version", prog.spéciaux.Version);
  Dossier_sauvegarde_par_défaut(prog);
  Dossier_info_par_défaut_enregistré(prog);
}

void Changer_dossier(Programme& prog, const std::string& dossier) {
  Communs& c = prog.communs;
  // Linux paths differ by letter case: only the very same path is the same folder.
  if (dossier == c.DossierSauvegarde) return;
  if (prog.shell().MsgBox(Message(prog, 117) + dossier, StyleQuestion, Message(prog, 118)) != RéponseOui) return;
  if (!fichiers::ChangerDossier(dossier)) {
    prog.shell().MsgBox(Message(prog, 119), StyleInformation, Message(prog, 46));
    return;
  }
  Ecrire_registre(prog, kCléProgramme, "répertoire", dossier);
  c.DossierSauvegarde = dossier;
}

}  // namespace orvane
