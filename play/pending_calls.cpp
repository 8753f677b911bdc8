/*
 * Each call is only noted in Provisoire: a sheet keeps its province with what Montrer_anneau
 * returned, then Placer_rond restores that ring at once; palettes are counted and offered folders
 * listed.
 */
#include "play/pending_calls.h"

#include "mainwindow/town_markers.h"
#include "state/programme.h"

namespace orvane::provisoire {

void Montrer_fiche(Programme& prog) {
  Communs& c = prog.communs;
  const int16_t i = c.ProvinceFiche;
  if (i < 1 || i > kNbProvinces) return;
  c.Provisoire.fichesOuvertes.push_back({i, Montrer_anneau(prog, i)});
  Placer_rond(prog, i, false, false);
}

void Montrer_palette(Programme& prog) { ++prog.communs.Provisoire.palettesOuvertes; }

void Changer_dossier(Programme& prog, const std::string& dossier) {
  prog.communs.Provisoire.dossiersProposés.push_back(dossier);
}

}  // namespace orvane::provisoire
