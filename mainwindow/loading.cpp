/*
 * Sets up the main window's contents when it loads. It lays out the map and panels, loads the
 * province, region and flag controls with pictures copied from the hidden picture store, loads and
 * places each town's marker and ring, and stacks everything that lies on map picture 0. It also
 * sets the sound and information file paths and leaves the game with no step and no game begun.
 * Charger_images_langue copies the province and region pictures of the current language; the store
 * holds each language's pictures in blocks of 150 indexes. The busy pointer 11 shows during the
 * whole setup and is reset to 0 at its end.
 */
#include "mainwindow/town_markers.h"
#include "mainwindow/loading.h"

#include <stdexcept>

#include "mainwindow/captions.h"
#include "mainwindow/ecran_principal.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/graphismes.h"
#include "mainwindow/layout.h"
#include "mainwindow/map_display.h"
#include "platform/files.h"
#include "play/setup_file.h"
#include "startup/geography.h"
#include "state/programme.h"

namespace orvane {
namespace {

// Obtenir loads the store if it is not loaded yet; the reference returned is then found by its
// window name.
Graphismes& Magasin_images(Programme& prog) {
  prog.app.Obtenir<Graphismes>(prog);
  // The last loaded store, as every window is found by name.
  return static_cast<Graphismes&>(*prog.app.Trouver("Graphismes"));
}

}  // namespace

void Charger_images_langue(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  Graphismes& g = Magasin_images(prog);
  auto indice = [&](int i) {
    // Language L and picture i give (L - 1) * 150 + i: language 2, province 5 gives 155. A result
    // outside int16_t throws instead of wrapping.
    const int32_t k = (static_cast<int32_t>(prog.communs.Langue) - 1) * 150 + i;
    if (k < INT16_MIN || k > INT16_MAX) throw std::overflow_error("indice d'image hors limites");
    return static_cast<int16_t>(k);
  };
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    const int16_t k = indice(i);
    e.Pays(i).SetPicture(g.Pays(k).Picture());
    e.Inv(i).SetPicture(g.Inv(k).Picture());
  }
  for (int16_t r = 1; r <= kNbRégions; ++r) e.Région(r).SetPicture(g.Région(indice(r)).Picture());
}

void Initialiser_écran_principal(Programme& prog) {
  Ecran_principal& e = EcranPrincipal(prog);
  Communs& c = prog.communs;

  e.Top = 0;
  prog.app.MousePointer = 11;
  prog.shell().Pointeur(11);
  Masquer_panneau_paramétrage(prog);
  Afficher_libellés(prog);
  // The help file is left as it was when the language has no entry in FichiersAide.
  if (c.Langue >= 1 && static_cast<std::size_t>(c.Langue) < c.FichiersAide.size())
    c.FichierAideApplication = Chemin(c.DossierProgramme, c.FichiersAide[static_cast<std::size_t>(c.Langue)]);
  e.HelpContextID = 10;
  Charger_fichier_de_lancement(prog);
  c.HauteurCadre = static_cast<int16_t>(e.Elément_recherché.Height);
  c.LargeurCadre = static_cast<int16_t>(e.Elément_recherché.Width);
  Disposer_panneau(prog);
  prog.shell().Rafraîchir(e);
  prog.services.aléa->Randomize();

  // Flags do not depend on the language, so they are copied once here. Pays and Inv are loaded
  // empty and get their pictures from Charger_images_langue.
  Graphismes& g = Magasin_images(prog);
  for (int16_t i = 1; i <= kNbProvinces; ++i) {
    e.Pays.Load(i);
    e.Drapeau.Load(i).SetPicture(g.Drapeau(i).Picture());
    e.Inv.Load(i);
  }
  for (int16_t r = 1; r <= kNbRégions; ++r) {
    e.Région.Load(r);
    e.DrapeauRégion.Load(r).SetPicture(g.DrapeauRégion(r).Picture());
  }
  Charger_images_langue(prog);

  const std::string& dossier = c.DossierProgramme;
  c.SonErreur = Chemin(dossier, "carte_er.wav");
  c.SonBonneRéponse = Chemin(dossier, "carte_ok.wav");
  c.SonGagné = Chemin(dossier, "carte_ga.wav");
  c.SonPerdu = Chemin(dossier, "carte_pe.wav");
  c.SonFiche = Chemin(dossier, "carte_hl.wav");
  c.SonSélection = Chemin(dossier, "carte_es.wav");
  c.Niveau = NiveauAucun;

  // These fill Villes, whose coordinates and Capitale flags the marker loop below reads.
  Charger_régions(prog);
  Charger_provinces(prog);
  Charger_capitales(prog);
  Charger_autres_villes(prog);

  for (int16_t k = 1; k <= kNbVilles; ++k) {
    const DonnéesVille& v = c.Villes[k];
    forms::Control& repère = v.Capitale ? e.RondPref.Load(k) : e.RondVille.Load(k);
    repère.Move(v.X, v.Y);
    forms::Control& rond = e.rond.Load(k);
    // The ring's half pixel falls to the marker's side, where the ring's own placing puts it.
    rond.Move(repère.Left - Demi_écart(rond.Width, repère.Width), repère.Top - Demi_écart(rond.Height, repère.Height));
    rond.Visible = false;
  }

  // From back to front: the map, the regions, each province's two pictures, each town's ring and
  // marker. Everything of the country lies on map picture 0.
  e.image_région(0).ZOrder(0);
  // Each ZOrder(0) brings a control to the front, so the later calls end on top.
  for (int16_t r = 1; r <= kNbRégions; ++r)
    if (c.Régions[r].NuméroCarte == 0) e.Région(r).ZOrder(0);
  for (int16_t i = 1; i <= kNbProvinces; ++i)
    if (c.Provinces[i].NuméroCarte == 0) {
      e.Pays(i).ZOrder(0);
      e.Inv(i).ZOrder(0);
    }
  for (int16_t k = 1; k <= kNbVilles; ++k) {
    const DonnéesVille& v = c.Villes[k];
    if (c.Provinces[v.NuméroProvince].NuméroCarte != 0) continue;
    e.rond(k).ZOrder(0);
    (v.Capitale ? e.RondPref(k) : e.RondVille(k)).ZOrder(0);
  }

  const std::size_t nbLangues = prog.spéciaux.NbLangues;
  // Index 0 is unused, hence nbLangues + 1 entries. The loop also stops at the end of
  // FichiersInfo.
  if (c.CheminsInfo.size() < nbLangues + 1) c.CheminsInfo.resize(nbLangues + 1);
  for (std::size_t l = 1; l <= nbLangues && l < c.FichiersInfo.size(); ++l) {
    c.CheminsInfo[l] = Chemin(c.DossierInfo, c.FichiersInfo[l]);
    // TODO(fiches): Créer_fichier_info(l) when no file of that path exists.
  }

  c.Etape = EtapeAucune;
  Masquer_panneau_jeu(prog);
  c.CartePleineLargeur = false;
  Afficher_carte(prog);
  c.PartieNonEntamée = true;
  c.PartieTerminée = false;
  c.ConseilFicheAffiché = false;
  prog.app.MousePointer = 0;
  prog.shell().Pointeur(0);
}

}  // namespace orvane
