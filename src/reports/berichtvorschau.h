#pragma once
// The non-modal preview window of a report: page navigation, zoom, printing, PDF export and
// the commands another subsystem installs for its reports (Vorschauaktion).
// The export asks for its file and about overwriting through the data layer's message
// sink (meldungen.h), which the shell's message module answers.

#include "dokument.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace kalvento::berichte {

class Seitenansicht;

// A further button of the preview for the documents of one report, installed by the subsystem
// that owns them (the invoicing offers saving an invoice as e-invoice); it is called with the
// selection the document was made with. The reports know nothing of what it does.
struct Vorschauaktion {
    QString text; // caption with its access key
    QString objektname;
    QString tipp;
    std::function<void(const Berichtsargumente&)> ausfuehren;
};

// Adds the button to every later preview of that report; a second registration with the same
// objektname replaces the first.
void VorschauaktionRegistrieren(const QString& berichtsname, const Vorschauaktion& aktion);

class BerichtVorschau : public QWidget {
    Q_OBJECT

public:
    explicit BerichtVorschau(std::shared_ptr<const Dokument> dokument, QWidget* parent = nullptr);

    const Dokument& dokument() const { return *m_dokument; }
    int aktuelleSeite() const; // 0-based
    void seiteZeigen(int seite);
    double zoomfaktor() const; // 1.0 = true size

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void zoomAnwenden();
    void drucken();
    void pdfExportieren();
    void knoepfeAktualisieren();

    std::shared_ptr<const Dokument> m_dokument;
    Seitenansicht* m_ansicht;
    QScrollArea* m_rollbereich;
    QPushButton* m_erste;
    QPushButton* m_vorherige;
    QSpinBox* m_seite;
    QLabel* m_seitenanzahl;
    QPushButton* m_naechste;
    QPushButton* m_letzte;
    QComboBox* m_zoom;
};

} // namespace kalvento::berichte
