#pragma once
// The renderer: turns the form models into Qt widgets, delivers the events to their handlers and,
// after each handler, brings the widgets up to date from the models.
#include <QEvent>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms.h"
#include "toolkit/cache_images.h"

class QEventLoop;
class QWidget;

namespace orvane::toolkit {

class BoîteMessage;
class FenêtreForme;
struct Vue;

// The frame the window manager put around that window, none before it is framed.
QMargins CadreDe(const QWidget& fenêtre);
// The frame the window manager puts around a window, as the windows on screen show it; none while
// no framed window is shown.
QMargins CadreDesFenêtres();
// Where a window whose frame is `cadre` goes so that the frame lies within the work area `zone`:
// where it was put, brought inside past an edge. One larger than the area keeps its top-left
// corner, title bar and menus, in it.
QPoint DansLaZone(const QRect& cadre, const QRect& zone);

// Gives placer the frame of a top-level window once the window manager has framed it, once for each
// showing: the frame is known only then, and on a busy desktop it may come after the window's last
// move, so it is also looked for a while after the window shows.
class GuetDuCadre {
 public:
  GuetDuCadre(const QWidget& fenêtre, std::function<void(const QMargins&)> placer);
  GuetDuCadre(const GuetDuCadre&) = delete;
  GuetDuCadre& operator=(const GuetDuCadre&) = delete;
  // Each event of the window, once the window has handled it.
  void Voir(QEvent::Type type);

 private:
  // True once placed, or when nothing waits to be.
  bool Essayer();
  const QWidget& fenêtre_;
  std::function<void(const QMargins&)> placer_;
  QTimer minuterie_;
  int tours_ = 0;
  bool àPlacer_ = false;
};

class Rendu : public QObject, public forms::ObservateurFormes {
 public:
  explicit Rendu(forms::Application& app);
  ~Rendu() override;
  Rendu(const Rendu&) = delete;
  Rendu& operator=(const Rendu&) = delete;

  forms::Application& app() const { return app_; }

  // Brings every loaded form's widgets up to date: widgets for the controls created since the
  // last time, none for those removed, and only the properties that changed are set again.
  // Outside any handler it also frees the forms unloaded since.
  void Synchroniser();

  // Runs a handler as an event of the toolkit: an error it throws is reported, then the widgets
  // follow the models. Handlers that arrive while the widgets are being updated run just after.
  void Distribuer(const std::function<void()>& gestionnaire);

  // Shows the form. Modal: runs the events until the form is hidden or unloaded.
  void Montrer(forms::Form& forme, bool modal);
  // Brings the form up to date and paints it now.
  void Rafraîchir(forms::Form& forme);

  // The widget of a control (the client area for a form); nullptr for images, timers and menus.
  QWidget* Widget(const forms::Control& c);
  // The window of a form, nullptr before it is first rendered.
  QWidget* Fenêtre(const forms::Form& forme) const;
  // The screen rectangle of a control as it is shown now (for an image, its place in its
  // container); an empty rectangle for a control without a place.
  QRect RectangleÉcran(const forms::Control& c);
  // Where the mouse is: during a click, where the click was.
  QPoint PositionCurseur() const;
  // The form window a dialog should belong to, or nullptr.
  QWidget* FenêtreActive() const;
  // Applies the application's mouse pointer (0 default, 11 hourglass) to every window.
  void AppliquerPointeur();
  // The ordinary arrow whatever the pointer, while a message box is up (calls nest).
  void ForcerFlèche(bool oui);
  // Shows a message box over the form window a dialog should belong to (its style as MsgBox
  // takes it) and returns its classic answer. Once the program has ended itself, none shows: the
  // answer is that of Escape.
  int Boîte(const std::string& texte, int style, const std::string& titre);

  // Runs a handler for a control later, if it still exists then (nullptr: no control to wait for).
  void DistribuerPlusTard(forms::Control* c, std::function<void()> gestionnaire);
  // The widgets are being brought up to date: a handler asked for now waits.
  bool EnSynchro() const { return enSynchro_; }

  // F1 in a form: the help context of the focused control, else of the form.
  void SurAide(std::function<void(int contexte)> f) { aide_ = std::move(f); }
  // Told when the last form has been unloaded.
  void SurFin(std::function<void()> f) { fin_ = std::move(f); }

  // Told, as an event of its own after the paint, of a picture that could not be drawn.
  void SurImageIllisible(std::function<void(const std::string& chemin)> f);
  CacheImages& Images() { return images_; }

  // ObservateurFormes.
  void FormeChargée(forms::Form& f) override;
  void FormeDéchargée(forms::Form& f) override;

  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  friend class FenêtreForme;
  friend class ConteneurImages;

  struct BoucleModale {
    forms::Form* forme;
    QEventLoop* boucle;
  };

  FenêtreForme* FenêtreDe(const forms::Form& f) const;
  FenêtreForme& FenêtrePour(forms::Form& f);
  void SynchroniserForme(FenêtreForme& w);
  void Réconcilier(FenêtreForme& w);
  std::unique_ptr<Vue> CréerVue(FenêtreForme& w, forms::Control& c);
  void DétruireVue(FenêtreForme& w, Vue& v);
  void ConstruireMenus(FenêtreForme& w);
  void MettreÀJourMenus(FenêtreForme& w);
  void Empiler(FenêtreForme& w);
  void OrdreTabulation(FenêtreForme& w);
  void Détacher(FenêtreForme& w);
  void VérifierBoucles();

  // Events coming from the widgets.
  void Clic(forms::Control& cible, QPoint global, bool double_);
  void DemandeFermeture(FenêtreForme& w);
  void Activée(FenêtreForme& w);
  void FocusChangé(QWidget* ancien, QWidget* nouveau);
  bool Touche(QWidget* cible, int toucheQt, Qt::KeyboardModifiers modifs);
  Vue* VuePourWidget(QWidget* w) const;
  bool Existe(forms::Control* c, uint64_t génération) const;

  forms::Application& app_;
  std::map<const forms::Form*, std::unique_ptr<FenêtreForme>> fenêtres_;
  QHash<QWidget*, Vue*> parWidget_;
  std::vector<BoucleModale> boucles_;
  // The message boxes open, the innermost last.
  std::vector<BoîteMessage*> boîtes_;
  CacheImages images_;
  std::function<void(int)> aide_;
  std::function<void()> fin_;
  const forms::Form* dernièreActivée_ = nullptr;
  std::optional<QPoint> positionClic_;
  int profondeur_ = 0;
  bool enSynchro_ = false;
  uint64_t génération_ = 0;
  int pointeur_ = 0;
  int flèchesForcées_ = 0;
  std::optional<Qt::CursorShape> curseur_;
};

}  // namespace orvane::toolkit
