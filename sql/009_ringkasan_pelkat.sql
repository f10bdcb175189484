-- Living members per category ministry, kept up to date by the writes to the member register
-- itself, so that the dashboard's pie reads six rows instead of counting the whole register at every
-- tick. Running this file again (after a take-over or a restore) puts the triggers back and counts
-- the register afresh.
CREATE TABLE IF NOT EXISTS ringkasan_pelkat (
  pelkat VARCHAR(10) NOT NULL,
  jumlah INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (pelkat)
) ENGINE=InnoDB;

DROP TRIGGER IF EXISTS ringkasan_pelkat_tambah;
DROP TRIGGER IF EXISTS ringkasan_pelkat_ubah;
DROP TRIGGER IF EXISTS ringkasan_pelkat_hapus;

-- Comparisons take the columns' own case-insensitive collation, as the counting query did.
CREATE TRIGGER ringkasan_pelkat_tambah AFTER INSERT ON detail_kk FOR EACH ROW
  INSERT INTO ringkasan_pelkat (pelkat, jumlah)
  SELECT NEW.pelkat, 1 FROM DUAL WHERE NEW.sts_hidup = 'Hidup' AND NEW.pelkat IS NOT NULL
  ON DUPLICATE KEY UPDATE jumlah = jumlah + 1;

-- Only a change of category or of living state touches the counts; any other change of a member
-- writes nothing here.
CREATE TRIGGER ringkasan_pelkat_ubah AFTER UPDATE ON detail_kk FOR EACH ROW
  INSERT INTO ringkasan_pelkat (pelkat, jumlah)
  SELECT c.pelkat, c.delta FROM (
    SELECT OLD.pelkat AS pelkat, -1 AS delta FROM DUAL WHERE OLD.sts_hidup = 'Hidup'
    UNION ALL
    SELECT NEW.pelkat, 1 FROM DUAL WHERE NEW.sts_hidup = 'Hidup') c
  WHERE c.pelkat IS NOT NULL
    AND NOT (OLD.pelkat <=> NEW.pelkat AND (OLD.sts_hidup = 'Hidup') <=> (NEW.sts_hidup = 'Hidup'))
  ON DUPLICATE KEY UPDATE jumlah = jumlah + VALUES(jumlah);

CREATE TRIGGER ringkasan_pelkat_hapus AFTER DELETE ON detail_kk FOR EACH ROW
  UPDATE ringkasan_pelkat SET jumlah = jumlah - 1
  WHERE OLD.sts_hidup = 'Hidup' AND pelkat = OLD.pelkat;

START TRANSACTION;
DELETE FROM ringkasan_pelkat;
INSERT INTO ringkasan_pelkat (pelkat, jumlah)
  SELECT pelkat, COUNT(*) FROM detail_kk WHERE sts_hidup = 'Hidup' AND pelkat IS NOT NULL GROUP BY pelkat;
COMMIT;
