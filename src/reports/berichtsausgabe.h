#pragma once
// The outputs of a paginated report: a PDF file and print jobs on the program's default
// printer. Failures are thrown as Berichtsfehler.

#include "berichtsfehler.h"
#include "dokument.h"

#include <QString>
#include <memory>

class QIODevice;

namespace kalvento::berichte {

// Standard: what the preview exports. PdfA1b: fonts embedded and an sRGB output intent, the
// base of the archivable e-invoice PDF.
enum class PdfArt { Standard, PdfA1b };

// Writes the report as PDF. The file name must end in ".pdf" (8516); a target that
// cannot be written gives 8513.
void PdfSchreiben(const Dokument& dokument, const QString& pfad);
void PdfSchreiben(const Dokument& dokument, QIODevice& ziel, PdfArt art = PdfArt::Standard);

// Where print jobs go. The program prints on the system's printers; tests install one
// that records the jobs.
class Druckziel {
public:
    virtual ~Druckziel() = default;
    // One print job of all pages, without a dialog.
    virtual void auftragDrucken(const Dokument& dokument) = 0;
};

// Prints on the printer chosen in the printer setup (data::Standarddrucker), or the
// system's default printer when none is chosen.
class Systemdrucker : public Druckziel {
public:
    void auftragDrucken(const Dokument& dokument) override;
};

// nullptr restores the system printer.
void SetzeDruckziel(std::shared_ptr<Druckziel> ziel);
Druckziel& AktuellesDruckziel();

// Anzahl separate jobs on the current print target (0 prints nothing).
void DokumentDrucken(const Dokument& dokument, int anzahl);

} // namespace kalvento::berichte
