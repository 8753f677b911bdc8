#include "startup/start.h"

#include <stdexcept>

#include "mainwindow/ecran_principal.h"
#include "mainwindow/patience.h"
#include "platform/files.h"
#include "startup/hit_test.h"
#include "startup/message_table.h"
#include "startup/programme.h"
#include "startup/start_settings.h"
#include "startup/update_list.h"
#include "startup/system_sounds.h"

namespace orvane {
namespace {

int16_t Indice(const Programme& prog, const char* nom) {
  int16_t résultat = 0;
  for (std::size_t i = 0; i < prog.app.Count(); ++i)
    if (prog.app[i].Name() == nom) résultat = static_cast<int16_t>(i);
  return résultat;
}

}  // namespace

void Main(Programme& prog) { Main(prog, fichiers::DossierExécutable()); }

void Main(Programme& prog, const std::string& dossierExécutable) {
  Communs& c = prog.communs;
  c.ParamétrageModifié = false;
  c.FinDeLigne = "\r\n";
  c.DossierProgramme = dossierExécutable;
  if (!c.DossierProgramme.empty() && c.DossierProgramme.back() == '/') c.DossierProgramme.pop_back();
  prog.chaînes.Charger(c.DossierProgramme);
  Lire_liste_mises_à_jour(prog);
  Initialiser_paramètres(prog);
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

int16_t Indice_écran_principal(const Programme& prog) { return Indice(prog, "Ecran_principal"); }
int16_t Indice_Patience(const Programme& prog) { return Indice(prog, "Patience"); }

Ecran_principal& EcranPrincipal(Programme& prog) {
  const auto i = static_cast<std::size_t>(Indice_écran_principal(prog));
  if (i >= prog.app.Count() || prog.app[i].Name() != "Ecran_principal")
    throw std::logic_error("la fenêtre principale n'est pas chargée");
  return static_cast<Ecran_principal&>(prog.app[i]);
}

}  // namespace orvane
