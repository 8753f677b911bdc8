#include "startup/start.h"

#include "mainwindow/ecran_principal.h"
#include "mainwindow/graphismes.h"
#include "mainwindow/patience.h"
#include "platform/files.h"
#include "startup/geography.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "startup/start_settings.h"
#include "startup/temporaires.h"
#include "startup/update_list.h"
#include "state/programme.h"
#include "startup/system_sounds.h"

namespace orvane {
namespace {

// The string table, refused whole when a file is missing or damaged or lacks what the game reads:
// without it there is no message table to word the refusal, hence the literal text.
bool Charger_chaînes(Programme& prog) {
  const std::string& dossier = prog.communs.DossierProgramme;
  std::string erreur;
  if (prog.chaînes.Charger(dossier, &erreur)) {
    if (const std::string r = Vérifier_textes(prog.chaînes); !r.empty())
      erreur = Chemin(dossier, "textes.str") + " : " + r;
    else if (const std::string g = Vérifier_géographie(prog.chaînes); !g.empty())
      erreur = Chemin(dossier, "geographie.str") + " : " + g;
  }
  if (erreur.empty()) return true;
  prog.shell().MsgBox("Les textes du jeu sont absents ou endommagés :\n" + erreur +
                          "\nIl est impossible de jouer avec cette version du jeu ; installez-la de nouveau !",
                      StyleCritique, "");
  return false;
}

}  // namespace

void Main(Programme& prog) { Main(prog, fichiers::DossierExécutable()); }

void Main(Programme& prog, const std::string& dossierExécutable) {
  Communs& c = prog.communs;
  c.ParamétrageModifié = false;
  c.FinDeLigne = "\r\n";
  c.DossierProgramme = dossierExécutable;
  if (!c.DossierProgramme.empty() && c.DossierProgramme.back() == '/') c.DossierProgramme.pop_back();
  // Each refusal has told the player why; the program then ends without a window.
  if (!Charger_chaînes(prog)) {
    Rétablir_sons_système(prog);
    return;
  }
  Lire_liste_mises_à_jour(prog);
  Initialiser_paramètres(prog);
  // Once the saves and information folders are settled.
  Supprimer_temporaires_abandonnés(prog);
  c.Son = true;
  if (!Charger_points(prog) || !Vérifier_images(prog)) {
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
