/*
 * Gives Qt's help viewer its topics and defines the viewer window itself. The platform reader's
 * UTF-8 topics are converted to QString topics. Charger fills a title list that sits beside a text
 * browser. Choosing a row, calling Afficher, or clicking a "#<id>" link shows a topic through
 * AfficherIndice. The window is kept within the work area at construction and again whenever the
 * frame watcher reports its real frame.
 */
#include "toolkit/aide.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>

#include "platform/help_file.h"
#include "toolkit/rendu.h"

namespace orvane::toolkit {

namespace {

// Keeps the order and ids and converts the UTF-8 title and body to QString.
std::vector<Rubrique> PourLaVisionneuse(const std::vector<RubriqueAide>& lues) {
  std::vector<Rubrique> r;
  for (const RubriqueAide& lue : lues)
    r.push_back({lue.id, QString::fromStdString(lue.titre), QString::fromStdString(lue.html)});
  return r;
}

}  // namespace

std::vector<Rubrique> LireRubriques(const QByteArray& contenu) {
  return PourLaVisionneuse(
      Lire_rubriques_aide(std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size()))));
}

std::optional<std::vector<Rubrique>> LireFichierAide(const std::string& chemin, EchecAide* échec) {
  const auto lues = Lire_fichier_aide(chemin, échec);
  if (!lues) return std::nullopt;
  // When échec is given, it is filled by Lire_fichier_aide; the converted list is produced only on
  // success.
  return PourLaVisionneuse(*lues);
}

VisionneuseAide::VisionneuseAide() : QWidget(nullptr, Qt::Window) {
  auto* l = new QHBoxLayout(this);
  liste_ = new QListWidget(this);
  liste_->setMaximumWidth(240);
  texte_ = new QTextBrowser(this);
  texte_->setOpenLinks(false);
  l->addWidget(liste_);
  l->addWidget(texte_, 1);
  // A page wide enough to read, but within the work area with its frame, as the game's own windows.
  resize(820, 600);
  // Its own frame is not known yet, so the frame of windows already on screen stands in until the
  // watcher reports it.
  TenirDansLaZone(CadreDesFenêtres());
  connect(liste_, &QListWidget::currentRowChanged, this, [this](int i) { AfficherIndice(i); });
  // Links "#<id>" lead to another topic; web addresses open in the browser.
  connect(texte_, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) {
    bool ok = false;
    // For example, "#12" gives id 12. A fragment that is not a number leaves ok false, and such a
    // link does nothing.
    const int id = u.fragment().toInt(&ok);
    if (u.scheme().isEmpty() && ok)
      Afficher(id);
    else if (u.scheme().startsWith(QLatin1String("http")) || u.scheme() == QLatin1String("mailto"))
      QDesktopServices::openUrl(u);
  });
}

void VisionneuseAide::TenirDansLaZone(const QMargins& cadre) {
  const QScreen* écran = screen();
  if (!écran) return;
  const QRect zone = écran->availableGeometry();
  // This only shrinks the window. For example, with a 1024x600 work area and a frame of 8 on the
  // sides, 30 on top and 8 at the bottom, 820x600 becomes 820x562.
  resize(size().boundedTo(zone.size().shrunkBy(cadre)));
  const QRect voulu(frameGeometry().topLeft(), size().grownBy(cadre));
  if (const QPoint p = DansLaZone(voulu, zone); p != voulu.topLeft()) move(p);
}

bool VisionneuseAide::event(QEvent* e) {
  // Qt handles the event first, then the watcher sees it, so the frame is set by the time it calls
  // back.
  const bool traité = QWidget::event(e);
  guet_.Voir(e->type());
  return traité;
}

void VisionneuseAide::Charger(std::vector<Rubrique> rubriques, const QString& fichier) {
  rubriques_ = std::move(rubriques);
  fichier_ = fichier;
  // Blocking signals keeps clear() and addItem() from emitting currentRowChanged and showing a
  // topic while loading.
  const QSignalBlocker b(liste_);
  liste_->clear();
  for (const Rubrique& r : rubriques_) liste_->addItem(r.titre);
  affichée_ = -1;
}

bool VisionneuseAide::Afficher(int id) {
  for (std::size_t i = 0; i < rubriques_.size(); ++i) {
    if (rubriques_[i].id != id) continue;
    // Blocking signals stops setCurrentRow from showing the topic a second time through the
    // row-changed slot.
    const QSignalBlocker b(liste_);
    liste_->setCurrentRow(static_cast<int>(i));
    AfficherIndice(static_cast<int>(i));
    return true;
  }
  return false;
}

void VisionneuseAide::AfficherIndice(int i) {
  // This ignores the -1 row that an empty or cleared list reports.
  if (i < 0 || i >= static_cast<int>(rubriques_.size())) return;
  const Rubrique& r = rubriques_[static_cast<std::size_t>(i)];
  affichée_ = r.id;
  setWindowTitle(QStringLiteral("Aide - %1").arg(r.titre));
  // The title is escaped but the body goes in as HTML as it is.
  texte_->setHtml(QStringLiteral("<h1>%1</h1>\n%2").arg(r.titre.toHtmlEscaped(), r.html));
}

}  // namespace orvane::toolkit
