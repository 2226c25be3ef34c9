/*
 * Turns a paginated Dokument into output: PDF on a device or a named file, or print jobs on a
 * Druckziel. Both paths use a page layout with the document's paper size and no margins. For each
 * page they scale the painter to the device and then paint that page, so PDF and paper share one
 * geometry. The print target is a replaceable shared pointer held in a function-local static, and
 * a static Systemdrucker is used while none is set. Every failure is thrown as Berichtsfehler with
 * a code.
 */
#include "berichtsausgabe.h"

#include "druckereinstellung.h"
#include "seitenmaler.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kalvento::berichte {

namespace {

namespace C = Berichtsfehlercode;

QPageLayout seitenlayout(const Dokument& dokument) {
    // papier is held in twips, and dividing by TwipsProPunkt gives points. FuzzyMatch lets a size
    // that is close to a standard one be taken as that standard size.
    const QSizeF punkte = dokument.papier / TwipsProPunkt;
    return QPageLayout(QPageSize(punkte, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

std::shared_ptr<Druckziel>& druckziel() {
    static std::shared_ptr<Druckziel> ziel;
    return ziel;
}

} // namespace

void PdfSchreiben(const Dokument& dokument, QIODevice& ziel, PdfArt art) {
    QPdfWriter writer(&ziel);
    if (art == PdfArt::PdfA1b)
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setPageLayout(seitenlayout(dokument));
    // Sets the PDF's device resolution to 1200 dots per inch.
    writer.setResolution(1200);
    writer.setTitle(dokument.titel);
    writer.setCreator(QStringLiteral("Velmar Kalvento 2010 Professional"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Berichtsfehler(C::ZugriffVerweigert,
                             QStringLiteral("Die PDF-Datei konnte nicht begonnen werden."));
    for (int n = 0; n < dokument.seitenanzahl(); ++n) {
        // The writer starts with one page open, so a new page is needed only before the second and
        // later pages.
        if (n > 0)
            writer.newPage();
        AufPapierSkalieren(painter, writer);
        paintPage(dokument, n, painter);
    }
    painter.end();
}

void PdfSchreiben(const Dokument& dokument, const QString& pfad) {
    // The extension test ignores case, so "Bericht.PDF" passes. Any other name fails before a file
    // is created or truncated.
    if (!pfad.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        throw Berichtsfehler(C::UngueltigeFormatVorlage,
                             QStringLiteral("Berichte werden nur als PDF-Datei (*.pdf) "
                                            "exportiert: %1")
                                 .arg(pfad));
    if (QFileInfo(pfad).isDir())
        throw Berichtsfehler(C::ZugriffVerweigert,
                             QStringLiteral("%1 ist ein Verzeichnis.").arg(pfad));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Berichtsfehler(C::ZugriffVerweigert,
                             QStringLiteral("Die Datei %1 kann nicht zum Schreiben geöffnet "
                                            "werden.")
                                 .arg(pfad));
    PdfSchreiben(dokument, datei);
    // Write errors are looked for only after the whole PDF has been produced. A file that was not
    // written completely is deleted rather than left half-written.
    if (datei.error() != QFileDevice::NoError || !datei.flush()) {
        datei.close();
        QFile::remove(pfad);
        throw Berichtsfehler(C::ZugriffVerweigert,
                             QStringLiteral("Die Datei %1 konnte nicht vollständig geschrieben "
                                            "werden.")
                                 .arg(pfad));
    }
}

void Systemdrucker::auftragDrucken(const Dokument& dokument) {
    // The printer chosen in the program's setup comes first, and an empty choice falls back to the
    // system default. If that is empty too, or the system does not know the name, no job is
    // started.
    QString name = data::Standarddrucker();
    if (name.isEmpty())
        name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
        throw Berichtsfehler(C::DruckenNichtMoeglich,
                             name.isEmpty()
                                 ? QStringLiteral("Es ist kein Drucker eingerichtet.")
                                 : QStringLiteral("Der Drucker %1 ist nicht verfügbar.").arg(name));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPrinterName(name);
    // Full page with zero margins puts the painter's origin at the paper corner, the same as in
    // the PDF layout.
    drucker.setFullPage(true);
    drucker.setPageLayout(seitenlayout(dokument));
    drucker.setDocName(dokument.titel);
    if (!drucker.isValid())
        throw Berichtsfehler(
            C::DruckerInitialisierung,
            QStringLiteral("Der Drucker %1 lässt sich nicht ansprechen.").arg(name));
    QPainter painter;
    if (!painter.begin(&drucker))
        throw Berichtsfehler(C::DruckerInitialisierung,
                             QStringLiteral("Der Druckauftrag auf %1 konnte nicht begonnen "
                                            "werden.")
                                 .arg(name));
    for (int n = 0; n < dokument.seitenanzahl(); ++n) {
        // A failed newPage ends the painter before throwing, so the painter is not left active on
        // the printer.
        if (n > 0 && !drucker.newPage()) {
            painter.end();
            throw Berichtsfehler(
                C::Druckfehler,
                QStringLiteral("Der Drucker %1 hat den Auftrag abgebrochen.").arg(name));
        }
        AufPapierSkalieren(painter, drucker);
        paintPage(dokument, n, painter);
    }
    // Ending the painter finishes the job; both its result and the printer's state are checked.
    if (!painter.end() || drucker.printerState() == QPrinter::Error)
        throw Berichtsfehler(C::Druckfehler,
                             QStringLiteral("Der Drucker %1 meldet einen Fehler.").arg(name));
}

void SetzeDruckziel(std::shared_ptr<Druckziel> ziel) {
    druckziel() = std::move(ziel);
}

Druckziel& AktuellesDruckziel() {
    static Systemdrucker system;
    // Returns the installed target if there is one, else the system printer, which lives until the
    // program exits.
    return druckziel() ? *druckziel() : system;
}

void DokumentDrucken(const Dokument& dokument, int anzahl) {
    Druckziel& ziel = AktuellesDruckziel();
    // Each copy is its own job. An exception from one job stops the remaining copies.
    for (int i = 0; i < anzahl; ++i)
        ziel.auftragDrucken(dokument);
}

} // namespace kalvento::berichte
