/*
 * Reads the statement file a user names into Kontobuchungen. AuszugsdateiLesen checks existence,
 * size and readability, loads the whole file into memory and hands it to ZipLesen for an archive,
 * otherwise straight to DokumentLesen. ZipLesen collects the matching .xml entries, checks their
 * declared sizes, sorts them by name and unpacks each into memory under a hard cap before passing
 * it on. DokumentLesen screens for XML and hands over to Camt053Lesen. Every refusal is a DbError
 * thrown through Abweisen, so the caller gets either all entries of the file or an exception.
 */
#include "auszugsdatei.h"

#include "camt053.h"
#include "dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <zip.h>

using kalvento::data::DbError;
namespace Fehlernummer = kalvento::data::Fehlernummer;

namespace kalvento::journal {

namespace {

// Being noreturn, it serves as a plain guard needing no return after it; only the missing-file
// case passes a number other than the default.
[[noreturn]] void Abweisen(const QString& text, int nummer = Fehlernummer::UngueltigesArgument) {
    throw DbError(nummer, text);
}

bool IstZip(const QByteArray& inhalt) {
    // Only the leading bytes are compared against two signatures; anything else is treated as one
    // single document.
    return inhalt.startsWith("PK\x03\x04") || inhalt.startsWith("PK\x05\x06");
}

// XML begins with "<" (after a byte order mark and blanks) or with a UTF-16 byte order
// mark; a PDF, a picture or a text file does not.
bool SiehtAusWieXml(const QByteArray& inhalt) {
    if (inhalt.startsWith("\xFE\xFF") || inhalt.startsWith("\xFF\xFE"))
        return true;
    // A leading UTF-8 byte order mark is skipped, then blanks: "\n  <?xml" gives true, "%PDF"
    // gives false, and a text of blanks only gives false.
    const qsizetype anfang = inhalt.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (qsizetype i = anfang; i < inhalt.size(); ++i) {
        const char z = inhalt.at(i);
        if (z == '<')
            return true;
        if (z != ' ' && z != '\t' && z != '\r' && z != '\n')
            return false;
    }
    return false;
}

Kontobuchungen DokumentLesen(const QByteArray& inhalt, const QString& anzeige,
                             const QString& gespeichert, int& auszug) {
    if (!SiehtAusWieXml(inhalt))
        Abweisen(
            QStringLiteral("Die Datei %1 ist kein Kontoauszug im Format camt.053.").arg(anzeige));
    // auszug is handed on by reference, so whatever Camt053Lesen leaves in it carries over to the
    // next document of the same ZIP.
    Kontobuchungen buchungen = Camt053Lesen(inhalt, anzeige, auszug);
    for (Kontobuchung& b : buchungen)
        b.datei = gespeichert;
    return buchungen;
}

struct ZipSchliessen {
    // zip_discard releases the archive and its source without writing anything back.
    void operator()(zip_t* archiv) const { zip_discard(archiv); }
};
struct ZipDateiSchliessen {
    void operator()(zip_file_t* datei) const { zip_fclose(datei); }
};

bool IstAuszugsdokument(const QString& name) {
    // The last path component is tested for "._", e.g. "tag/._auszug.xml" is passed over while
    // "Auszug.XML" counts, since the extension test ignores case.
    const QString datei = name.section(QLatin1Char('/'), -1);
    return name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) &&
           !name.startsWith(QLatin1String("__MACOSX/")) && !datei.startsWith(QLatin1String("._"));
}

Kontobuchungen ZipLesen(const QByteArray& inhalt, const QString& pfad) {
    const QString zipName = QFileInfo(pfad).fileName();
    // kaputt always ends in the throw of Abweisen, so code after a call to it runs only when the
    // check passed.
    const auto kaputt = [&](const QString& grund) {
        Abweisen(QStringLiteral("Die ZIP-Datei %1 ist beschädigt: %2.").arg(pfad, grund));
    };
    zip_error_t fehler;
    zip_error_init(&fehler);
    zip_source_t* quelle =
        zip_source_buffer_create(inhalt.constData(), zip_uint64_t(inhalt.size()), 0, &fehler);
    if (!quelle) {
        zip_error_fini(&fehler);
        kaputt(QStringLiteral("sie kann nicht geöffnet werden"));
    }
    std::unique_ptr<zip_t, ZipSchliessen> archiv(
        zip_open_from_source(quelle, ZIP_RDONLY | ZIP_CHECKCONS, &fehler));
    zip_error_fini(&fehler);
    if (!archiv) {
        // After a failed open the source still belongs to this function; after a successful one
        // the archive owns it and zip_discard releases it.
        zip_source_free(quelle);
        kaputt(QStringLiteral("ihr Inhaltsverzeichnis ist nicht lesbar"));
    }

    // The documents first, by name (daily statements are named by their date), their sizes
    // checked before anything is unpacked.
    struct Dokument {
        zip_uint64_t index;
        QString name;
    };
    QList<Dokument> dokumente;
    qint64 summe = 0;
    const zip_int64_t anzahl = zip_get_num_entries(archiv.get(), 0);
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archiv.get(), zip_uint64_t(i), 0, &stat) != 0 || !stat.name)
            kaputt(QStringLiteral("Eintrag %1 ist nicht lesbar").arg(i + 1));
        const QString name = QString::fromUtf8(stat.name);
        if (!IstAuszugsdokument(name))
            continue;
        const QString anzeige = QStringLiteral("„%1“ in %2").arg(name, pfad);
        // Encrypted entries are refused outright, as no password is ever asked for.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            Abweisen(QStringLiteral("Die Datei %1 ist verschlüsselt und kann nicht gelesen "
                                    "werden.")
                         .arg(anzeige));
        // An entry whose size is not stated counts as 0 here, leaving the read loop's cap as its
        // only limit.
        const qint64 groesse = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
        summe += groesse;
        // Both limits apply: five entries of 250 MB each pass singly, but the fifth pushes the sum
        // past 1024 MB and is refused as "250 MB".
        if (groesse > GroessteAuszugsdatei || summe > GroessterZipInhalt)
            Abweisen(QStringLiteral("Die Datei %1 ist mit %2 MB zu groß für einen "
                                    "Kontoauszug.")
                         .arg(anzeige)
                         .arg(groesse / (1024 * 1024)));
        dokumente.append({zip_uint64_t(i), name});
    }
    if (dokumente.isEmpty())
        Abweisen(QStringLiteral("Die ZIP-Datei %1 enthält keinen Kontoauszug im Format camt.053.")
                     .arg(pfad));
    // QString comparison is case-sensitive code-unit order, so daily statements named by date are
    // read in date order.
    std::sort(dokumente.begin(), dokumente.end(),
              [](const Dokument& a, const Dokument& b) { return a.name < b.name; });

    Kontobuchungen buchungen;
    // One counter runs over all documents of the archive, starting at 1 like a single document.
    int auszug = 1;
    for (const Dokument& d : dokumente) {
        const QString anzeige = QStringLiteral("„%1“ in %2").arg(d.name, pfad);
        std::unique_ptr<zip_file_t, ZipDateiSchliessen> datei(
            zip_fopen_index(archiv.get(), d.index, 0));
        if (!datei)
            kaputt(QStringLiteral("„%1“ kann nicht entpackt werden").arg(d.name));
        // Read no more than the limit, whatever the directory claimed.
        QByteArray xml;
        // Reading in 64 KiB chunks keeps the stack use fixed whatever the entry's size.
        char puffer[64 * 1024];
        for (;;) {
            const zip_int64_t gelesen = zip_fread(datei.get(), puffer, sizeof puffer);
            if (gelesen < 0)
                kaputt(QStringLiteral("„%1“ kann nicht entpackt werden").arg(d.name));
            if (gelesen == 0)
                break;
            xml.append(puffer, qsizetype(gelesen));
            // The limit is checked after every chunk, so at most one chunk past it is held before
            // the refusal.
            if (xml.size() > GroessteAuszugsdatei)
                Abweisen(
                    QStringLiteral("Die Datei %1 ist zu groß für einen Kontoauszug.").arg(anzeige));
        }
        if (xml.isEmpty())
            Abweisen(QStringLiteral("Die Datei %1 ist leer.").arg(anzeige));
        buchungen += DokumentLesen(xml, anzeige, zipName + QLatin1Char('/') + d.name, auszug);
    }
    return buchungen;
}

} // namespace

Kontobuchungen AuszugsdateiLesen(const QString& pfad) {
    // Native separators are for messages only; ZIP messages reuse this display form too.
    const QString anzeige = QDir::toNativeSeparators(pfad);
    const QFileInfo info(pfad);
    if (!info.exists())
        Abweisen(QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(anzeige),
                 Fehlernummer::DateiNichtGefunden);
    if (!info.isFile())
        Abweisen(QStringLiteral("%1 ist keine Datei.").arg(anzeige));
    if (info.size() == 0)
        Abweisen(QStringLiteral("Die Datei %1 ist leer.").arg(anzeige));
    // Any file may still be an archive here, so the larger ZIP limit applies first; a plain
    // document meets the smaller one after the signature check.
    if (info.size() > GroessterZipInhalt)
        Abweisen(QStringLiteral("Die Datei %1 ist zu groß für einen Kontoauszug.").arg(anzeige));
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        Abweisen(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(anzeige));
    // The whole file is held in memory, for ZIP reading as well as for the XML parser.
    const QByteArray inhalt = datei.readAll();
    if (IstZip(inhalt))
        return ZipLesen(inhalt, anzeige);
    if (inhalt.size() > GroessteAuszugsdatei)
        Abweisen(QStringLiteral("Die Datei %1 ist zu groß für einen Kontoauszug.").arg(anzeige));
    int auszug = 1;
    return DokumentLesen(inhalt, anzeige, info.fileName(), auszug);
}

} // namespace kalvento::journal
