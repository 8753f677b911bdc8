#include "toolkit/shell_qt.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <cmath>
#include <thread>

#include "platform/forms.h"
#include "toolkit/aide.h"
#include "toolkit/boite_message.h"
#include "toolkit/modes_x11.h"
#include "toolkit/rendu.h"
#include "toolkit/sons.h"

namespace orvane::toolkit {

ShellQt::ShellQt(Rendu& rendu) : rendu_(rendu), sons_(std::make_unique<Sons>()) {
  rendu_.SurAide([this](int contexte) { Aide(fichierAide_, contexte); });
}

ShellQt::~ShellQt() { rendu_.SurAide({}); }

int ShellQt::MsgBox(const std::string& texte, int style, const std::string& titre) {
  rendu_.Synchroniser();
  return rendu_.Boîte(texte, style, titre);
}

int ShellQt::HauteurMessage(const std::string& texte, int style, const std::string& titre) {
  BoîteMessage boîte(texte, style, titre, rendu_.FenêtreActive());
  // Shown where nothing draws it, the box lays itself out for its screen as it does when it
  // opens: its text wraps to the width it takes then.
  boîte.setModal(false);
  boîte.setAttribute(Qt::WA_DontShowOnScreen);
  boîte.show();
  const int hauteur = boîte.HauteurDuTexteEntier();
  boîte.hide();
  // The window manager's frame is only known once a window is shown: the one of the windows on
  // screen, else a title bar of the style's height.
  const QMargins cadre = CadreDesFenêtres();
  return hauteur + (cadre.isNull() ? boîte.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &boîte)
                                   : cadre.top() + cadre.bottom());
}

void ShellQt::Montrer(forms::Form& forme, bool modal) { rendu_.Montrer(forme, modal); }

void ShellQt::Rafraîchir(forms::Form& forme) { rendu_.Rafraîchir(forme); }

void ShellQt::Pointeur(int code) {
  rendu_.app().MousePointer = code;
  rendu_.AppliquerPointeur();
}

void ShellQt::JouerSon(const std::string& fichier) { sons_->Jouer(fichier); }

void ShellQt::Aide(const std::string& fichierAide, int contexte) {
  // Read within a bound and from a regular file only: a FIFO or a huge file there neither hangs
  // the game nor fills its memory.
  EchecAide échec = EchecAide::Introuvable;
  auto rubriques = fichierAide.empty() ? std::nullopt : LireFichierAide(fichierAide, &échec);
  if (!rubriques) {
    MsgBox((échec == EchecAide::Illisible ? "Le fichier d'aide ne peut pas être lu :\n" : "Le fichier d'aide est introuvable :\n") +
               (fichierAide.empty() ? std::string("(aucun)") : fichierAide),
           48, "Aide");
    return;
  }
  if (!aide_) aide_ = std::make_unique<VisionneuseAide>();
  aide_->Charger(std::move(*rubriques), QString::fromStdString(fichierAide));
  if (!aide_->Afficher(contexte)) {
    MsgBox("Le fichier d'aide " + fichierAide + " n'a pas de rubrique " + std::to_string(contexte) + ".", 48, "Aide");
    return;
  }
  // Above a modal window the viewer must still take clicks: it belongs to that window.
  if (QWidget* propriétaire = rendu_.FenêtreActive()) {
    aide_->winId();
    aide_->windowHandle()->setTransientParent(propriétaire->windowHandle());
  }
  aide_->show();
  aide_->raise();
  aide_->activateWindow();
}

Point ShellQt::PositionCurseur() {
  const QPoint p = rendu_.PositionCurseur();
  return {p.x(), p.y()};
}

Rectangle ShellQt::RectangleÉcran(const forms::Control& controle) {
  const QRect r = rendu_.RectangleÉcran(controle);
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void ShellQt::Patienter(const std::function<void()>& travail) {
  rendu_.Synchroniser();
  QEventLoop boucle;
  std::thread t([&] {
    travail();
    // Queued: when travail ends before the loop starts, the loop still sees it and stops at once.
    QMetaObject::invokeMethod(&boucle, [&boucle] { boucle.quit(); }, Qt::QueuedConnection);
  });
  boucle.exec(QEventLoop::ExcludeUserInputEvents);
  t.join();
}

// ---------------------------------------------------------------------------------------------

namespace {
QScreen* Écran() { return QGuiApplication::primaryScreen(); }
}  // namespace

int AffichageQt::Largeur() { return Écran() ? Écran()->geometry().width() : 1024; }
int AffichageQt::Hauteur() { return Écran() ? Écran()->geometry().height() : 768; }

Rectangle AffichageQt::ZoneDeTravail() {
  if (!Écran()) return {0, 0, 1024, 768};
  const QRect r = Écran()->availableGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int AffichageQt::BitsParPixel() { return Écran() ? Écran()->depth() : 24; }

std::vector<ModeAffichage> AffichageQt::Modes() {
  std::vector<ModeAffichage> modes = ModesX11(BitsParPixel());
  if (modes.empty())
    modes.push_back({Largeur(), Hauteur(), BitsParPixel(), Écran() ? static_cast<int>(std::lround(Écran()->refreshRate())) : 60});
  return modes;
}

}  // namespace orvane::toolkit
