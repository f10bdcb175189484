-- Who changed what: one row per inserted or deleted record, and one row per changed column of an
-- updated record. The rows are written by triggers on the recorded tables (installed by the
-- program together with this table), so every path that writes a record is caught, and a save
-- that is rolled back leaves no history. Every index costs each recorded change a write, so there
-- are two: the time (every search of the window has a date range) and a record's own history.
CREATE TABLE IF NOT EXISTS riwayat_perubahan (
  id          BIGINT       NOT NULL AUTO_INCREMENT,
  waktu       DATETIME(3)  NOT NULL,
  username    VARCHAR(100) NOT NULL,
  workstation VARCHAR(100) NULL,
  tabel       VARCHAR(64)  NOT NULL,
  kunci       VARCHAR(100) NULL,
  baris       VARCHAR(255) NULL,
  aksi        VARCHAR(6)   NOT NULL,
  kolom       VARCHAR(64)  NULL,
  lama        MEDIUMTEXT   NULL,
  baru        MEDIUMTEXT   NULL,
  PRIMARY KEY (id),
  KEY ix_riwayat_perubahan_waktu (waktu),
  KEY ix_riwayat_perubahan_tabel_kunci (tabel, kunci, waktu)
) ENGINE=InnoDB;
