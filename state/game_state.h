#pragma once
// The state of a game: the mode word, level, score and counters, the regions-stage click list,
// the game's flags, blinking and sound paths.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/geography_tables.h"

namespace orvane {

// What the stand-ins of the information sheet, the marker palette and the saves-folder offer record
// (play/pending_calls.h).
struct AppelsProvisoires {
  // An information sheet asked for: the province, and the ring's picture while it was open.
  struct FicheOuverte {
    int16_t province = 0;
    std::string anneau;
  };
  std::vector<FicheOuverte> fichesOuvertes;
  int palettesOuvertes = 0;
  // Folders offered as the saves folder.
  std::vector<std::string> dossiersProposés;
};

enum CodeEtape : int16_t {
  EtapeAucune = 0,
  EtapeProvinces = 1,
  EtapeVilles = 2,
  EtapeDrapeaux = 3,
  EtapeRégions = 4,
  EtapeRévision = 5,
  EtapeAffichageParamétrage = 6,
  EtapeDéfinitionParamétrage = 7,
};

enum CodeNiveau : int16_t {
  NiveauAucun = 0,
  NiveauFacile = 1,
  NiveauMoyen = 2,
  NiveauDifficile = 3,
  NiveauExpert = 4,
};

// Module variables of the engine for the game in progress.
struct EtatPartie {
  int16_t Etape = EtapeAucune;
  std::array<int16_t, 5> OrdreEtapes{0, 1, 4, 2, 3};

  int16_t Niveau = NiveauAucun;
  bool Apprentissage = false;
  bool ScoreNonEnregistré = false;
  std::string Joueur;

  int32_t Score = 0;
  int16_t Erreurs = 0;
  int16_t ProvincesRestantes = 0;
  int16_t VillesRestantes = 0;
  int16_t RégionsRestantes = 0;
  int16_t NbProvinces = 0;
  int16_t NbVilles = 0;
  int16_t NbRégions = 0;
  int16_t ProvinceCherchée = 0;
  int16_t VilleCherchée = 0;
  int16_t RégionCherchée = 0;
  std::vector<int16_t> ListeClics = std::vector<int16_t>(1, 0);  // indices 0..TailleListeClics

  bool PartieNonEntamée = true;
  bool PartieTerminée = false;
  bool AideUtilisée = false;
  bool ConseilFicheAffiché = false;
  bool ScoresEnFinDePartie = false;
  int16_t ProvinceFiche = 0;
  bool CartePleineLargeur = false;

  std::array<bool, kNbProvinces + 1> Clignotement{};
  bool PhaseClignotement = false;
  int16_t ElémentClignotant = 0;

  bool Son = true;
  std::string SonErreur, SonBonneRéponse, SonGagné, SonPerdu, SonSélection, SonFiche;

  // The last statistics ranking: item numbers in elements 1..n, most points lost first.
  std::array<int16_t, kNbVilles + 1> Classement{};

  // Temporary: what the stand-ins of play/pending_calls.h record and read.
  AppelsProvisoires Provisoire;
};

// The title module's play variables: its part of the regions-stage click list, and which kind of
// town marker the palette recolours (1 other towns, 2 capitals).
struct EtatClicsRégion {
  int16_t TailleListeClics = 0;
  int16_t ProvincesAChoisir = 0;
  int16_t ChoixCouleurRepère = 0;
};

}  // namespace orvane
