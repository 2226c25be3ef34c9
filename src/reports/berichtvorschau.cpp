/*
 * Shows one report document in a window. A toolbar holds navigation, zoom, print, PDF export and
 * any registered extra buttons, and below it a scroll area holds a Seitenansicht that paints one
 * page through paintPage. The window holds the Dokument through a shared_ptr, while Seitenansicht
 * holds only a reference into it, so the page view can never outlive the document. Every page
 * change goes through seiteZeigen, which clamps the page, updates the spin box and sets which
 * buttons are enabled. Every zoom change goes through zoomAnwenden, which sets the view's scale
 * and with it the view's fixed size.
 */
#include "berichtvorschau.h"

#include "berichtsausgabe.h"
#include "meldungen.h"
#include "seitenmaler.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kalvento::berichte {

// The page as it is drawn on screen: white paper at the chosen scale.
class Seitenansicht : public QWidget {
public:
    // Stores a reference, not a copy. The owning BerichtVorschau keeps the document alive through
    // its shared_ptr.
    Seitenansicht(const Dokument& dokument, QWidget* parent)
        : QWidget(parent), m_dokument(dokument) {}

    void setzeSeite(int seite) {
        m_seite = seite;
        update();
    }
    int seite() const { return m_seite; }

    // Pixels per twip.
    void setzeMassstab(double massstab) {
        m_massstab = massstab;
        // The widget size is the paper size in twips times the scale. For example, paper 12000
        // twips wide at 0.05 gives a view 600 pixels wide, which the scroll area then centres or
        // scrolls.
        setFixedSize((m_dokument.papier * m_massstab).toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Because the painter is scaled, paintPage draws in twips.
        painter.scale(m_massstab, m_massstab);
        paintPage(m_dokument, m_seite, painter);
    }

private:
    const Dokument& m_dokument;
    int m_seite = 0;
    double m_massstab = 0.05;
};

namespace {

// The values follow the order of the combo box items: 0 is "Ganze Seite", 1 is "Seitenbreite", and
// every percentage item from index 2 on falls into the default case.
enum Zoom { GanzeSeite, Seitenbreite, Prozent };

QPushButton* knopf(const QString& text, const QString& name, const QString& tipp, QWidget* parent) {
    auto* k = new QPushButton(text, parent);
    k->setObjectName(name);
    k->setToolTip(tipp);
    return k;
}

// Registry of the extra buttons, keyed by report name. A preview reads it only while it is being
// constructed.
QHash<QString, QList<Vorschauaktion>>& vorschauaktionen() {
    static QHash<QString, QList<Vorschauaktion>> aktionen;
    return aktionen;
}

} // namespace

void VorschauaktionRegistrieren(const QString& berichtsname, const Vorschauaktion& aktion) {
    // operator[] creates an empty list the first time a report name is registered.
    QList<Vorschauaktion>& aktionen = vorschauaktionen()[berichtsname];
    // A replacement keeps the button's place in the order of the toolbar.
    for (Vorschauaktion& vorhanden : aktionen)
        if (vorhanden.objektname == aktion.objektname) {
            vorhanden = aktion;
            return;
        }
    aktionen.append(aktion);
}

BerichtVorschau::BerichtVorschau(std::shared_ptr<const Dokument> dokument, QWidget* parent)
    : QWidget(parent), m_dokument(std::move(dokument)) {
    setObjectName(QStringLiteral("frmBerichtVorschau"));
    setWindowTitle(QStringLiteral("Vorschau - ") + m_dokument->titel);

    m_erste = knopf(QStringLiteral("|<"), QStringLiteral("cmdErsteSeite"),
                    QStringLiteral("Erste Seite"), this);
    m_vorherige = knopf(QStringLiteral("<"), QStringLiteral("cmdVorherigeSeite"),
                        QStringLiteral("Vorherige Seite"), this);
    m_seite = new QSpinBox(this);
    m_seite->setObjectName(QStringLiteral("txtSeite"));
    // The range is at least 1, so a document without pages still has a valid range. The label then
    // reads "von 0".
    m_seite->setRange(1, std::max(1, m_dokument->seitenanzahl()));
    m_seitenanzahl = new QLabel(QStringLiteral("von %1").arg(m_dokument->seitenanzahl()), this);
    m_seitenanzahl->setObjectName(QStringLiteral("lblSeitenanzahl"));
    m_naechste = knopf(QStringLiteral(">"), QStringLiteral("cmdNaechsteSeite"),
                       QStringLiteral("Nächste Seite"), this);
    m_letzte = knopf(QStringLiteral(">|"), QStringLiteral("cmdLetzteSeite"),
                     QStringLiteral("Letzte Seite"), this);
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cmbZoom"));
    // The two fitting items carry 0 as their data. zoomAnwenden reads the data only of the
    // percentage items.
    m_zoom->addItem(QStringLiteral("Ganze Seite"), 0);
    m_zoom->addItem(QStringLiteral("Seitenbreite"), 0);
    for (int prozent : {50, 75, 100, 150, 200})
        m_zoom->addItem(QStringLiteral("%1 %").arg(prozent), prozent);
    auto* druckenKnopf = knopf(QStringLiteral("&Drucken"), QStringLiteral("cmdDrucken"),
                               QStringLiteral("Bericht auf dem Standarddrucker drucken"), this);
    auto* pdfKnopf = knopf(QStringLiteral("PDF e&xportieren"), QStringLiteral("cmdPdfExportieren"),
                           QStringLiteral("Bericht als PDF-Datei speichern"), this);
    auto* schliessenKnopf = knopf(QStringLiteral("&Schließen"), QStringLiteral("cmdSchliessen"),
                                  QStringLiteral("Vorschau schließen"), this);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(m_erste);
    leiste->addWidget(m_vorherige);
    leiste->addWidget(new QLabel(QStringLiteral("Seite"), this));
    leiste->addWidget(m_seite);
    leiste->addWidget(m_seitenanzahl);
    leiste->addWidget(m_naechste);
    leiste->addWidget(m_letzte);
    leiste->addSpacing(12);
    leiste->addWidget(m_zoom);
    leiste->addStretch();
    leiste->addWidget(druckenKnopf);
    leiste->addWidget(pdfKnopf);
    // Only actions registered before this constructor runs get a button. The lambda holds its own
    // copy of the function and passes the document's argumente, that is, the selection the
    // document was made with.
    for (const Vorschauaktion& aktion : vorschauaktionen().value(m_dokument->berichtsname)) {
        auto* k = knopf(aktion.text, aktion.objektname, aktion.tipp, this);
        leiste->addWidget(k);
        connect(k, &QPushButton::clicked, this,
                [this, ausfuehren = aktion.ausfuehren] { ausfuehren(m_dokument->argumente); });
    }
    leiste->addWidget(schliessenKnopf);

    m_ansicht = new Seitenansicht(*m_dokument, this);
    m_rollbereich = new QScrollArea(this);
    m_rollbereich->setObjectName(QStringLiteral("scrSeite"));
    m_rollbereich->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_rollbereich->setBackgroundRole(QPalette::Dark);
    m_rollbereich->setWidget(m_ansicht);
    // The filter sees the viewport's resize events, so a fitting zoom is calculated again whenever
    // the visible area changes size.
    m_rollbereich->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(leiste);
    layout->addWidget(m_rollbereich, 1);

    connect(m_erste, &QPushButton::clicked, this, [this] { seiteZeigen(0); });
    connect(m_vorherige, &QPushButton::clicked, this, [this] { seiteZeigen(aktuelleSeite() - 1); });
    connect(m_naechste, &QPushButton::clicked, this, [this] { seiteZeigen(aktuelleSeite() + 1); });
    connect(m_letzte, &QPushButton::clicked, this,
            [this] { seiteZeigen(m_dokument->seitenanzahl() - 1); });
    // The spin box counts from 1 and the view counts from 0.
    connect(m_seite, &QSpinBox::valueChanged, this, [this](int wert) { seiteZeigen(wert - 1); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { zoomAnwenden(); });
    connect(druckenKnopf, &QPushButton::clicked, this, &BerichtVorschau::drucken);
    connect(pdfKnopf, &QPushButton::clicked, this, &BerichtVorschau::pdfExportieren);
    connect(schliessenKnopf, &QPushButton::clicked, this, &QWidget::close);

    // The first item added, "Ganze Seite", is already the current item, and the signal was
    // connected only after the items were added. zoomAnwenden therefore runs once here by hand,
    // and eventFilter corrects the scale once the viewport gets its final size.
    resize(900, 1000);
    zoomAnwenden();
    knoepfeAktualisieren();
}

int BerichtVorschau::aktuelleSeite() const {
    return m_ansicht->seite();
}

void BerichtVorschau::seiteZeigen(int seite) {
    // The page is held within the document. With 5 pages, 7 becomes 4 and -1 becomes 0. The max
    // makes a document without pages show page 0.
    seite = std::clamp(seite, 0, std::max(0, m_dokument->seitenanzahl() - 1));
    m_ansicht->setzeSeite(seite);
    // The guard stops the loop: setValue emits valueChanged, which calls seiteZeigen again with
    // the same page, and then the values match.
    if (m_seite->value() != seite + 1)
        m_seite->setValue(seite + 1);
    // Each page change shows the new page from its top.
    m_rollbereich->verticalScrollBar()->setValue(0);
    knoepfeAktualisieren();
}

double BerichtVorschau::zoomfaktor() const {
    // Divides the view's width by the paper's width at true size in pixels (twips divided by
    // TwipsProZoll, times dpi). At 100 % the two are equal, so the result is 1.0, give or take the
    // rounding of the widget size.
    return m_ansicht->width() / (m_dokument->papier.width() * logicalDpiX() / TwipsProZoll);
}

// The fitting zooms follow the visible area itself: it gets its final size only after the
// window's own resize (on first showing, and when scroll bars come or go).
bool BerichtVorschau::eventFilter(QObject* objekt, QEvent* event) {
    // A percentage zoom keeps its scale when the window is resized. Only the two fitting zooms
    // follow the area.
    if (objekt == m_rollbereich->viewport() && event->type() == QEvent::Resize &&
        (m_zoom->currentIndex() == GanzeSeite || m_zoom->currentIndex() == Seitenbreite))
        zoomAnwenden();
    return QWidget::eventFilter(objekt, event);
}

void BerichtVorschau::zoomAnwenden() {
    const QSizeF papier = m_dokument->papier;
    // Leaves 8 pixels of room in each direction.
    const QSize platz = m_rollbereich->viewport()->size() - QSize(8, 8);
    double massstab = logicalDpiX() / TwipsProZoll;
    switch (m_zoom->currentIndex()) {
    case GanzeSeite:
        // Takes the smaller of the two ratios so that the whole page fits. For example, an area of
        // 800×900 and paper of 12000×16800 twips give 0.0667 and 0.0536, so 0.0536 is used.
        massstab = std::min(platz.width() / papier.width(), platz.height() / papier.height());
        break;
    case Seitenbreite:
        // The vertical scroll bar this brings narrows the area; the page follows it then.
        massstab = platz.width() / papier.width();
        break;
    default:
        // The base scale is true size (logicalDpiX pixels per inch of paper). For example, the
        // item 150 multiplies it by 1.5.
        massstab *= m_zoom->currentData().toInt() / 100.0;
        break;
    }
    // The lower limit keeps the scale positive while the viewport is tiny or has no size yet,
    // before the window is shown.
    m_ansicht->setzeMassstab(std::max(0.01, massstab));
}

void BerichtVorschau::knoepfeAktualisieren() {
    const int seite = aktuelleSeite();
    // Without pages, letzte is -1, so every navigation button is disabled.
    const int letzte = m_dokument->seitenanzahl() - 1;
    m_erste->setEnabled(seite > 0);
    m_vorherige->setEnabled(seite > 0);
    m_naechste->setEnabled(seite < letzte);
    m_letzte->setEnabled(seite < letzte);
}

void BerichtVorschau::drucken() {
    try {
        // The preview always prints one copy. Only a Berichtsfehler is shown to the user here; any
        // other exception passes on to the caller.
        DokumentDrucken(*m_dokument, 1);
    } catch (const Berichtsfehler& fehler) {
        BerichtsfehlerMelden(fehler);
    }
}

void BerichtVorschau::pdfExportieren() {
    // Suggests the document's title with .pdf in the user's home directory.
    const QString vorschlag = QDir::home().filePath(m_dokument->titel + QStringLiteral(".pdf"));
    QString pfad = data::SpeicherdateiWaehlen(QStringLiteral("PDF exportieren"), vorschlag,
                                              QStringLiteral("PDF-Dateien (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (pfad.isEmpty())
        return;
    // A name typed without extension means a PDF file. The dialog asked about overwriting
    // only the name as typed, so an existing PDF of the completed name is asked about here.
    if (QFileInfo(pfad).suffix().isEmpty()) {
        pfad += QStringLiteral(".pdf");
        if (QFileInfo::exists(pfad) &&
            !data::FrageStellen(QStringLiteral("Die Datei %1 ist bereits vorhanden.\n"
                                               "Soll sie ersetzt werden?")
                                    .arg(QDir::toNativeSeparators(pfad)),
                                true, QStringLiteral("PDF exportieren")))
            return;
    }
    try {
        // A failure of the PDF output is shown with its message, as printing does.
        PdfSchreiben(*m_dokument, pfad);
    } catch (const Berichtsfehler& fehler) {
        BerichtsfehlerMelden(fehler);
    }
}

} // namespace kalvento::berichte
