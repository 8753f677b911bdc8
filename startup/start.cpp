#include "startup/start.h"

#include "mainwindow/ecran_principal.h"
#include "mainwindow/patience.h"
#include "platform/files.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "startup/system_sounds.h"

namespace orvane {
namespace {

// Until the settings are read from the registry: the string table in language 1, and the program
// folder for saves and information.
void Paramètres_provisoires(Programme& prog) {
  Communs& c = prog.communs;
  prog.chaînes.Charger(c.DossierProgramme);
  prog.spéciaux.Version = prog.chaînes.Texte(1000);
  c.Langue = 1;
  Charger_textes(prog);
  c.DossierSauvegarde = c.DossierProgramme;
  c.DossierInfo = c.DossierProgramme;
  c.FichierParamétrage = "ORVANE.SCO";
  Couper_sons_système(prog);
}

}  // namespace

void Main(Programme& prog) { Main(prog, fichiers::DossierExécutable()); }

void Main(Programme& prog, const std::string& dossierExécutable) {
  Communs& c = prog.communs;
  c.ParamétrageModifié = false;
  c.FinDeLigne = "\r\n";
  c.DossierProgramme = dossierExécutable;
  if (!c.DossierProgramme.empty() && c.DossierProgramme.back() == '/') c.DossierProgramme.pop_back();
  // TODO(mises à jour): Lire_liste_mises_à_jour, then Initialiser_paramètres in place of the
  // provisional settings.
  Paramètres_provisoires(prog);
  c.Son = true;
  if (!Charger_points(prog)) {
    Rétablir_sons_système(prog);
    return;
  }

  Patience& patience = prog.app.Obtenir<Patience>(prog);
  prog.shell().Montrer(patience, false);
  prog.shell().Rafraîchir(patience);

  prog.app.MousePointer = 11;
  prog.shell().Pointeur(11);
  Ecran_principal& écran = prog.app.Obtenir<Ecran_principal>(prog);
  prog.shell().Montrer(écran, false);
  prog.app.MousePointer = 0;
  prog.shell().Pointeur(0);
}

}  // namespace orvane
