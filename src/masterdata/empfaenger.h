#pragma once
// The two ways master-data windows hand something to an editor that asked for it.
//
// The text picker (frmKopfFusstexte) delivers a chosen header or footer text to the
// editor named by AufrufendesFormular ("Arbeitszeit", "Rechnung"); the customer search
// (frmSuchen) delivers the customer found to its caller ("Kunden", "Arbeitsbericht",
// "Rechnung"). An editor implements the interface and registers itself under its name
// while it exists:
//
//     class frmRechnung : public Kindfenster, public masterdata::TextEmpfaenger {
//         frmRechnung() { TextEmpfaengerAnmelden("Rechnung", this); }
//         void KopftextUebernehmen(const QString& text) override; // field + store at once
//         void FusstextUebernehmen(const QString& text) override;
//     };
//
// The destructor of the interface removes the registration. A name without a registered
// receiver gets nothing.

#include <QString>

namespace kalvento::masterdata {

class TextEmpfaenger {
public:
    virtual ~TextEmpfaenger();
    // Writes the text into the editor's header (footer) field and stores it at once.
    virtual void KopftextUebernehmen(const QString& text) = 0;
    virtual void FusstextUebernehmen(const QString& text) = 0;
};

void TextEmpfaengerAnmelden(const QString& name, TextEmpfaenger* empfaenger);
void TextEmpfaengerAbmelden(TextEmpfaenger* empfaenger);
TextEmpfaenger* TextEmpfaengerFuer(const QString& name); // nullptr when none

class KundenEmpfaenger {
public:
    virtual ~KundenEmpfaenger();
    // The first customer the search found (or the next one on "Weitersuchen").
    virtual void KundeUebernehmen(int kundenNr, const QString& name) = 0;
    // The salutation chosen in the salutation list ("&Verwenden"); default: ignored.
    virtual void AnredeUebernehmen(const QString& anrede);
};

void KundenEmpfaengerAnmelden(const QString& name, KundenEmpfaenger* empfaenger);
void KundenEmpfaengerAbmelden(KundenEmpfaenger* empfaenger);
KundenEmpfaenger* KundenEmpfaengerFuer(const QString& name); // nullptr when none

} // namespace kalvento::masterdata
