#pragma once
// A main window loaded on a test program: the committed resources, a 1024 x 768 screen whose
// work area ends at 738, and a map box that the test shell places 55 pixels below the screen top.
#include <gtest/gtest.h>

#include "mainwindow/ecran_principal.h"
#include "startup/message_table.h"
#include "state/programme.h"
#include "support/programme_de_test.h"

namespace orvane::test {

class FenêtrePrincipaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Préparer();
    Charger();
  }

  // The screen and the settings that the start-up would have read.
  void Préparer() {
    t.affichage.largeur = 1024;
    t.affichage.hauteur = 768;
    t.affichage.zone = {0, 0, 1024, 738};
    t.shell.rectangles["Carte"] = {10, 55, 616, 717};
    t.ChargerChaînes();
    Charger_textes(prog);
    Communs& c = prog.communs;
    c.DossierSauvegarde = c.DossierInfo = t.dossier.chemin();
    c.FichierParamétrage = t.Fichier("ORVANE.SCO");
  }

  void Charger() { e = &prog.app.Obtenir<Ecran_principal>(prog); }

  Ecran_principal& E() { return *e; }
  Communs& C() { return prog.communs; }
  const std::string& Message(int k) { return C().Messages.at(static_cast<std::size_t>(k)); }

  ProgrammeDeTest t;
  Programme& prog = t.prog;
  Ecran_principal* e = nullptr;
};

}  // namespace orvane::test
