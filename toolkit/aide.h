#pragma once
// The help file and its viewer. The file is UTF-8 text: a line "@@ <id> <title>" starts a topic,
// the lines after it up to the next such line are its HTML body.
#include <QByteArray>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "platform/help_file.h"
#include "toolkit/rendu.h"

class QListWidget;
class QTextBrowser;

namespace orvane::toolkit {

struct Rubrique {
  int id = 0;
  QString titre;
  QString html;
};

// The topics of the help file (see platform/help_file.h), for the viewer.
std::vector<Rubrique> LireRubriques(const QByteArray& contenu);
// The topics of the help file at that path, read within a bound from a regular file only: nothing
// when it cannot be read so, and then why in échec when given.
std::optional<std::vector<Rubrique>> LireFichierAide(const std::string& chemin, EchecAide* échec = nullptr);

// A window that shows one topic, with the list of the others to move to.
class VisionneuseAide : public QWidget {
 public:
  VisionneuseAide();
  void Charger(std::vector<Rubrique> rubriques, const QString& fichier);
  // false when no topic has that id.
  bool Afficher(int id);
  int RubriqueAffichée() const { return affichée_; }

 protected:
  bool event(QEvent* e) override;

 private:
  void AfficherIndice(int i);
  // No larger than the work area with that frame around it, and within it.
  void TenirDansLaZone(const QMargins& cadre);
  std::vector<Rubrique> rubriques_;
  QString fichier_;
  QListWidget* liste_;
  QTextBrowser* texte_;
  int affichée_ = -1;
  // Its own frame may be deeper than the fixed windows' (a resizable window has a grip): brought
  // within the work area once framed, once for each showing, so that a window the player moves stays
  // where it is left.
  GuetDuCadre guet_{*this, [this](const QMargins& cadre) { TenirDansLaZone(cadre); }};
};

}  // namespace orvane::toolkit
