#pragma once
// The running program: the module variables of the two code modules (`Communs`, the engine's,
// and `Spéciaux`, the title's own), the loaded forms, and the platform services. Procedures are
// free functions that take it first; tests make a fresh one per test.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/random.h"
#include "platform/shell.h"
#include "state/best_scores.h"
#include "state/file_selection.h"
#include "state/game_state.h"
#include "state/geography_tables.h"
#include "state/hit_test_tables.h"
#include "state/information_sheets.h"
#include "state/message_tables.h"
#include "state/screen_state.h"
#include "state/settings.h"
#include "state/setup_panel.h"
#include "state/string_table.h"
#include "state/update_list.h"

namespace orvane {

class MagasinRegistre;
class ClientWeb;

// Each family of procedures has its module variables in a struct of its own state header; the
// two modules gather them here.
struct Communs : TablesGéographie, EtatPartie, VariablesParamètres, TablesMeilleursScores, VariablesEcran, VariablesDisposition, TablesMessages, TablesPoints,
                 VariablesSélection, VariablesParamétrage, TablesMisesAJour,
                 VariablesFiches {
  // Start-up.
  bool ParamétrageModifié = false;
  // The scores this copy ranked and could not write into their file: they stay until they are
  // written there, or until the player resets the scores.
  std::vector<ScoreNonEcrit> ScoresNonEcrits;
  // The score being ranked, from the box that tells the player he enters the best scores until it is
  // written or waits with the others: an end from outside meanwhile writes it all the same.
  std::optional<ScoreNonEcrit> ScoreEnClassement;
  // How long a write of the scores waits for another copy's before it asks the player.
  std::chrono::milliseconds AttenteVerrouScores = std::chrono::seconds(10);
  // The same when the program is ended from outside: nobody may be there to wait for.
  std::chrono::milliseconds AttenteVerrouSansEcran = std::chrono::milliseconds(1500);
  std::string FinDeLigne = "\r\n";
  std::string DossierProgramme;
  // Registry layer: the buffer of 256 bytes every read goes through, so a value holds at most 255
  // characters.
  std::string TamponRegistre;
  // System sounds: the four message-box sounds as they were before the game muted them.
  std::string SonSystemExclamation;
  std::string SonSystemAsterisk;
  std::string SonSystemHand;
  std::string SonSystemQuestion;
};

struct Spéciaux : EtatClicsRégion, VariablesVersion, VariablesLangues {
  // The numbered pictures as the start-up check read them, handed to the picture store when it
  // loads so that their headers are read once.
  std::vector<forms::Picture> ImagesVérifiées;
  // A picture could not be drawn: the player has been told, and the program is ending.
  bool FinSurImageIllisible = false;
};

// What the platform gives the program. The real program fills it with the real services; tests
// with their doubles.
struct Services {
  Shell* shell = nullptr;
  Affichage* affichage = nullptr;
  MagasinRegistre* registre = nullptr;
  Aléa* aléa = nullptr;
  Horloge* horloge = nullptr;
  ClientWeb* web = nullptr;
};

struct Programme {
  Communs communs;
  Spéciaux spéciaux;
  TableChaînes chaînes;
  forms::Application app;
  Services services;

  Shell& shell() { return *services.shell; }
};

}  // namespace orvane
