// The drive, folder and file lists: they show the model's List and ListIndex, and report the
// player's choice to the model, which reads the file system.
#include <QComboBox>
#include <QListWidget>
#include <QStyle>

#include "toolkit/vues.h"

namespace orvane::toolkit {

using forms::Control;

namespace {

QString DernièrePartie(const std::string& chemin) {
  const QString c = Q(chemin);
  return c == QLatin1String("/") ? c : c.section('/', -1);
}

// The rows from List, the chosen one from ListIndex.
template <class W, class Choisir>
void MontrerLignes(W* w, Vue& v, bool neuf, Choisir choisir) {
  const Control& c = *v.c;
  const QSignalBlocker b(w);
  if (Changé(neuf, v.lignes, c.List)) {
    w->clear();
    for (const std::string& l : c.List) w->addItem(Q(l));
    v.indice = INT_MIN;
  }
  if (Changé(neuf, v.indice, c.ListIndex)) choisir(c.ListIndex);
}

class VueListeLecteurs : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    Control* pc = v.c;
    auto* cb = new QComboBox(parent);
    QObject::connect(cb, &QComboBox::activated, v.Jeton(),
                     [&r, pc](int i) { r.Distribuer([pc, i] { pc->Sélectionner(i); }); });
    v.w = cb;
  }

  void Propres(Rendu&, FenêtreForme&, Vue& v, bool neuf) const override {
    auto* cb = static_cast<QComboBox*>(v.w);
    MontrerLignes(cb, v, neuf, [cb](int i) { cb->setCurrentIndex(i); });
  }
};

// Rows: the folders above Path and Path itself (open), then its sub-folders (closed), indented.
class VueListeDossiers : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    Control* pc = v.c;
    auto* l = new QListWidget(parent);
    QObject::connect(l, &QListWidget::currentRowChanged, v.Jeton(), [&r, pc, &v](int ligne) {
      if (ligne < 0) return;
      const int i = ligne - v.nbAncêtres;
      r.Distribuer([pc, i] { pc->Sélectionner(i); });
    });
    QObject::connect(l, &QListWidget::itemActivated, v.Jeton(), [&r, pc, l, &v](QListWidgetItem* item) {
      // The folder the row shows, whatever the model has become since.
      const int ligne = l->row(item);
      if (ligne < 0 || ligne >= static_cast<int>(v.lignes.size())) return;
      const std::string chemin = v.lignes[static_cast<std::size_t>(ligne)];
      if (chemin == pc->Path()) return;
      // The list is rebuilt for the new folder: not while it is still handling the click.
      r.DistribuerPlusTard(pc, [pc, chemin] { pc->SetPath(chemin); });
    });
    v.w = l;
  }

  void Propres(Rendu&, FenêtreForme&, Vue& v, bool neuf) const override {
    const Control& c = *v.c;
    auto* l = static_cast<QListWidget*>(v.w);
    std::vector<std::string> lignes;
    for (int i = -1; !c.ListAt(i).empty(); --i) lignes.insert(lignes.begin(), c.ListAt(i));
    const int nbAncêtres = static_cast<int>(lignes.size());
    lignes.insert(lignes.end(), c.List.begin(), c.List.end());
    const QSignalBlocker b(l);
    const bool autresLignes = Changé(neuf, v.lignes, lignes);
    // Entering a parent's only sub-folder, or leaving it for the parent, shows the same names with
    // one more or one less above: the rows are dressed again where they stand, not scrolled.
    const bool autreDécoupe = Changé(neuf, v.nbAncêtres, nbAncêtres);
    if (autresLignes) l->clear();
    if (autresLignes || autreDécoupe) {
      const QIcon ouvert = l->style()->standardIcon(QStyle::SP_DirOpenIcon);
      const QIcon fermé = l->style()->standardIcon(QStyle::SP_DirClosedIcon);
      for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
        QListWidgetItem* item = autresLignes ? new QListWidgetItem(l) : l->item(i);
        item->setIcon(i < nbAncêtres ? ouvert : fermé);
        const std::string& chemin = lignes[static_cast<std::size_t>(i)];
        item->setText(QString(std::min(i, nbAncêtres) * 2, ' ') + DernièrePartie(chemin));
      }
      v.indice = INT_MIN;
    }
    if (Changé(neuf, v.indice, c.ListIndex)) {
      const int ligne = c.ListIndex + v.nbAncêtres;
      l->setCurrentRow(ligne >= 0 && ligne < l->count() ? ligne : v.nbAncêtres - 1);
    }
  }
};

class VueListeFichiers : public GenreWidget {
 public:
  void Créer(Rendu& r, Vue& v, QWidget* parent) const override {
    Control* pc = v.c;
    auto* l = new QListWidget(parent);
    QObject::connect(l, &QListWidget::currentRowChanged, v.Jeton(), [&r, pc](int ligne) {
      if (ligne >= 0) r.Distribuer([pc, ligne] { pc->Sélectionner(ligne); });
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, v.Jeton(),
                     [&r, pc](QListWidgetItem*) { r.DistribuerPlusTard(pc, [pc] { pc->DblClickEvent(); }); });
    v.w = l;
  }

  void Propres(Rendu&, FenêtreForme&, Vue& v, bool neuf) const override {
    auto* l = static_cast<QListWidget*>(v.w);
    MontrerLignes(l, v, neuf, [l](int i) {
      const bool listé = i >= 0 && i < l->count();
      l->setCurrentRow(listé ? i : -1);
      if (!listé) l->clearSelection();
    });
  }
};

}  // namespace

const GenreVue& VueLecteurs() {
  static const VueListeLecteurs v;
  return v;
}

const GenreVue& VueDossiers() {
  static const VueListeDossiers v;
  return v;
}

const GenreVue& VueFichiers() {
  static const VueListeFichiers v;
  return v;
}

}  // namespace orvane::toolkit
