-- Rules the database keeps for issued invoices, whoever writes: the program, a report tool
-- or plain SQL. Each refusal is a trigger that aborts the statement with a German sentence
-- for the user; the data layer turns it into error 3200 with that sentence as its text.
--
-- An invoice is fixed once it was printed (GedrucktJN = 1) or has reached status 20
-- (printed), 50 (posted) or 200 (cancelled). Of a fixed invoice only the marks of what
-- happens next may change: printed and posted (0 to 1), the posting date until it is
-- posted, the status (forward only), the remark (the reason of a cancellation) and the day
-- of the change. Its positions and travel costs stay as they are, and it stays in the file.
--
-- Made after the rows are in: a copy of a database (the server takeover) writes printed
-- invoices before their positions. The server runs each trigger as a function of its own
-- (postgres_dialekt.cpp): a trigger here is a condition (WHEN) and one RAISE(ABORT, text).
--
-- Columns are compared as text (x || ''), so that a change of letter case in a text counts
-- as a change too; the texts' own comparison ignores it.

-- Invoice header -----------------------------------------------------------------------------

CREATE TRIGGER RechnungsKopf_Festgeschrieben BEFORE UPDATE ON RechnungsKopf
FOR EACH ROW WHEN (OLD.GedrucktJN = 1 OR OLD.Verarbeitungsstatus >= 20) AND (
    OLD.RechnungsNr || '' IS NOT NEW.RechnungsNr || '' OR
    OLD.RechnungsJahr || '' IS NOT NEW.RechnungsJahr || '' OR
    OLD.Monat || '' IS NOT NEW.Monat || '' OR
    OLD.KundenNr || '' IS NOT NEW.KundenNr || '' OR
    OLD.ArbeitsNr || '' IS NOT NEW.ArbeitsNr || '' OR
    OLD.ZahlungsbedingungID || '' IS NOT NEW.ZahlungsbedingungID || '' OR
    OLD.FahrtkostenJN || '' IS NOT NEW.FahrtkostenJN || '' OR
    OLD.MwStJN || '' IS NOT NEW.MwStJN || '' OR
    OLD.MwSt || '' IS NOT NEW.MwSt || '' OR
    OLD.GutschriftJN || '' IS NOT NEW.GutschriftJN || '' OR
    OLD.TagesPauschaleJN || '' IS NOT NEW.TagesPauschaleJN || '' OR
    OLD.Kopftext || '' IS NOT NEW.Kopftext || '' OR
    OLD.Fusstext || '' IS NOT NEW.Fusstext || '' OR
    OLD.DatumAnlage || '' IS NOT NEW.DatumAnlage || '' OR
    OLD.Anwender || '' IS NOT NEW.Anwender || '' OR
    OLD.LeistungVon || '' IS NOT NEW.LeistungVon || '' OR
    OLD.LeistungBis || '' IS NOT NEW.LeistungBis || '' OR
    OLD.BezugRechnung || '' IS NOT NEW.BezugRechnung || '')
BEGIN
    SELECT RAISE(ABORT, 'Die Rechnung ist bereits gedruckt und kann nicht mehr geändert werden.');
END;

CREATE TRIGGER RechnungsKopf_Buchungsdatum BEFORE UPDATE ON RechnungsKopf
FOR EACH ROW WHEN (OLD.GedrucktJN = 1 OR OLD.Verarbeitungsstatus >= 20) AND OLD.GebuchtJN = 1
    AND OLD.Buchungsdatum || '' IS NOT NEW.Buchungsdatum || ''
BEGIN
    SELECT RAISE(ABORT, 'Das Buchungsdatum einer gebuchten Rechnung kann nicht geändert werden.');
END;

-- Every invoice: the status only moves forward, and the printed and posted marks stay. (The
-- status of a posted or cancelled invoice has a rule of its own below.)
CREATE TRIGGER RechnungsKopf_StatusVorwaerts BEFORE UPDATE ON RechnungsKopf
FOR EACH ROW WHEN (NEW.Verarbeitungsstatus < OLD.Verarbeitungsstatus
        AND OLD.Verarbeitungsstatus NOT IN (50, 200))
    OR (OLD.GedrucktJN = 1 AND NEW.GedrucktJN = 0) OR (OLD.GebuchtJN = 1 AND NEW.GebuchtJN = 0)
BEGIN
    SELECT RAISE(ABORT, 'Der Status einer Rechnung kann nicht zurückgesetzt werden.');
END;

-- A posted or cancelled invoice is done with: no further status.
CREATE TRIGGER RechnungsKopf_StatusAbgeschlossen BEFORE UPDATE ON RechnungsKopf
FOR EACH ROW WHEN OLD.Verarbeitungsstatus IN (50, 200)
    AND NEW.Verarbeitungsstatus <> OLD.Verarbeitungsstatus
BEGIN
    SELECT RAISE(ABORT, 'Der Status einer gebuchten oder stornierten Rechnung kann nicht mehr geändert werden.');
END;

CREATE TRIGGER RechnungsKopf_Loeschen BEFORE DELETE ON RechnungsKopf
FOR EACH ROW WHEN OLD.GedrucktJN = 1 OR OLD.Verarbeitungsstatus >= 20
BEGIN
    SELECT RAISE(ABORT, 'Eine gedruckte Rechnung kann nicht gelöscht werden.');
END;

-- Positions and travel costs of a fixed invoice ------------------------------------------------

CREATE TRIGGER RechnungsPositionen_Einfuegen BEFORE INSERT ON RechnungsPositionen
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM RechnungsKopf k WHERE k.RechnungsNr = NEW.RechnungsNr
    AND k.RechnungsJahr = NEW.RechnungsJahr AND (k.GedrucktJN = 1 OR k.Verarbeitungsstatus >= 20))
BEGIN
    SELECT RAISE(ABORT, 'Die Rechnung ist bereits gedruckt; ihre Positionen können nicht mehr geändert werden.');
END;

-- Checked on both sides: a position may neither leave nor join a fixed invoice.
CREATE TRIGGER RechnungsPositionen_Aendern BEFORE UPDATE ON RechnungsPositionen
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM RechnungsKopf k WHERE k.RechnungsNr = OLD.RechnungsNr
    AND k.RechnungsJahr = OLD.RechnungsJahr AND (k.GedrucktJN = 1 OR k.Verarbeitungsstatus >= 20))
    OR EXISTS (SELECT 1 FROM RechnungsKopf k WHERE k.RechnungsNr = NEW.RechnungsNr
    AND k.RechnungsJahr = NEW.RechnungsJahr AND (k.GedrucktJN = 1 OR k.Verarbeitungsstatus >= 20))
BEGIN
    SELECT RAISE(ABORT, 'Die Rechnung ist bereits gedruckt; ihre Positionen können nicht mehr geändert werden.');
END;

CREATE TRIGGER RechnungsPositionen_Loeschen BEFORE DELETE ON RechnungsPositionen
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM RechnungsKopf k WHERE k.RechnungsNr = OLD.RechnungsNr
    AND k.RechnungsJahr = OLD.RechnungsJahr AND (k.GedrucktJN = 1 OR k.Verarbeitungsstatus >= 20))
BEGIN
    SELECT RAISE(ABORT, 'Die Rechnung ist bereits gedruckt; ihre Positionen können nicht mehr geändert werden.');
END;

CREATE TRIGGER Fahrkosten_Einfuegen BEFORE INSERT ON Fahrkosten
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM RechnungsKopf k WHERE k.RechnungsNr = NEW.RechnungsNr
    AND k.RechnungsJahr = NEW.RechnungsJahr AND (k.GedrucktJN = 1 OR k.Verarbeitungsstatus >= 20))
BEGIN
    SELECT RAISE(ABORT, 'Die Rechnung ist bereits gedruckt; ihre Fahrkosten können nicht mehr geändert werden.');
END;

CREATE TRIGGER Fahrkosten_Aendern BEFORE UPDATE ON Fahrkosten
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM RechnungsKopf k WHERE k.RechnungsNr = OLD.RechnungsNr
    AND k.RechnungsJahr = OLD.RechnungsJahr AND (k.GedrucktJN = 1 OR k.Verarbeitungsstatus >= 20))
    OR EXISTS (SELECT 1 FROM RechnungsKopf k WHERE k.RechnungsNr = NEW.RechnungsNr
    AND k.RechnungsJahr = NEW.RechnungsJahr AND (k.GedrucktJN = 1 OR k.Verarbeitungsstatus >= 20))
BEGIN
    SELECT RAISE(ABORT, 'Die Rechnung ist bereits gedruckt; ihre Fahrkosten können nicht mehr geändert werden.');
END;

CREATE TRIGGER Fahrkosten_Loeschen BEFORE DELETE ON Fahrkosten
FOR EACH ROW WHEN EXISTS (SELECT 1 FROM RechnungsKopf k WHERE k.RechnungsNr = OLD.RechnungsNr
    AND k.RechnungsJahr = OLD.RechnungsJahr AND (k.GedrucktJN = 1 OR k.Verarbeitungsstatus >= 20))
BEGIN
    SELECT RAISE(ABORT, 'Die Rechnung ist bereits gedruckt; ihre Fahrkosten können nicht mehr geändert werden.');
END;

-- History and dunning ------------------------------------------------------------------------

CREATE TRIGGER RechnungsProtokoll_Aendern BEFORE UPDATE ON RechnungsProtokoll
FOR EACH ROW
BEGIN
    SELECT RAISE(ABORT, 'Das Rechnungsprotokoll kann nicht geändert oder gelöscht werden.');
END;

CREATE TRIGGER RechnungsProtokoll_Loeschen BEFORE DELETE ON RechnungsProtokoll
FOR EACH ROW
BEGIN
    SELECT RAISE(ABORT, 'Das Rechnungsprotokoll kann nicht geändert oder gelöscht werden.');
END;

CREATE TRIGGER Mahnvorschlag_Loeschen BEFORE DELETE ON Mahnvorschlag
FOR EACH ROW WHEN OLD.GedrucktJN = 1
BEGIN
    SELECT RAISE(ABORT, 'Eine gedruckte Mahnung kann nicht gelöscht werden.');
END;

CREATE TRIGGER Mahnvorschlag_Druckvermerk BEFORE UPDATE ON Mahnvorschlag
FOR EACH ROW WHEN OLD.GedrucktJN = 1 AND NEW.GedrucktJN = 0
BEGIN
    SELECT RAISE(ABORT, 'Der Druckvermerk einer gedruckten Mahnung kann nicht zurückgenommen werden.');
END;
