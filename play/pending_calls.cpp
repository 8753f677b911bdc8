// TEMPORARY: see pending_calls.h.
#include "play/pending_calls.h"

#include "mainwindow/ecran_principal.h"
#include "mainwindow/town_markers.h"
#include "platform/text.h"
#include "startup/programme.h"
#include "startup/start.h"

namespace orvane::provisoire {

void Classer_score(Programme& prog) {
  Communs& c = prog.communs;
  c.Provisoire.partiesClassées.push_back({c.Score, c.Etape});
  c.PartieTerminée = true;
}

void Montrer_nouvelle_partie(Programme& prog) {
  Communs& c = prog.communs;
  const AppelsProvisoires& choix = c.Provisoire;
  if (choix.nouvellePartieAnnulée) {
    c.Etape = EtapeAucune;
    return;
  }
  c.Joueur = texte::Left(choix.joueur, 20);
  c.Niveau = choix.niveau;
  c.Apprentissage = choix.apprentissage;
  c.ScoreNonEnregistré = choix.apprentissage;
  c.Etape = c.OrdreEtapes[1];
}

void Montrer_fiche(Programme& prog) {
  Communs& c = prog.communs;
  const int16_t i = c.ProvinceFiche;
  if (i < 1 || i > kNbProvinces) return;
  forms::Control& anneau = EcranPrincipal(prog).rond(i);
  anneau.Visible = true;
  c.Provisoire.fichesOuvertes.push_back({i, anneau.Picture().chemin});
  Placer_rond(prog, i, false, false);
}

void Montrer_palette(Programme& prog) { ++prog.communs.Provisoire.palettesOuvertes; }

}  // namespace orvane::provisoire
