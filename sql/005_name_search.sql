-- The member picker finds a name by any piece of it ("contains"). No ordinary index serves that,
-- so every name is also kept here cut into pieces: the three characters that start at each of its
-- positions (the last two positions give the shorter rest). A text of three or more characters is
-- then looked up by its pieces; a shorter one by the pieces that start with it. The rows found
-- are checked against the name itself, so this table only has to hold every piece of every name.
-- Triggers keep it up to date with every insert, change of name and delete of a member; they find
-- a member's pieces by cutting the old name again, so the table needs no second index.
-- The statements here contain no semicolon inside a trigger, so they run one by one as written.

CREATE TABLE IF NOT EXISTS cari_angka (
  n SMALLINT NOT NULL,
  PRIMARY KEY (n)
) ENGINE=InnoDB;

INSERT IGNORE INTO cari_angka (n)
  WITH RECURSIVE r (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 190)
  SELECT n FROM r;

CREATE TABLE IF NOT EXISTS cari_nama (
  potongan VARCHAR(3) NOT NULL,
  id       INT        NOT NULL,
  PRIMARY KEY (potongan, id)
) ENGINE=InnoDB;

DROP TRIGGER IF EXISTS cari_detail_kk_ai;
CREATE TRIGGER cari_detail_kk_ai AFTER INSERT ON detail_kk FOR EACH ROW
  INSERT IGNORE INTO cari_nama (potongan, id)
  SELECT SUBSTRING(NEW.nama_gabung, a.n, 3), NEW.id
  FROM cari_angka a WHERE a.n <= CHAR_LENGTH(NEW.nama_gabung);

-- A change of name (compared byte for byte: a change of letter case or of trailing spaces counts)
-- replaces the pieces; other changes leave them alone.
DROP TRIGGER IF EXISTS cari_detail_kk_bu;
CREATE TRIGGER cari_detail_kk_bu BEFORE UPDATE ON detail_kk FOR EACH ROW
  DELETE c FROM cari_angka a
  JOIN cari_nama c ON c.potongan = SUBSTRING(OLD.nama_gabung, a.n, 3) AND c.id = OLD.id
  WHERE a.n <= CHAR_LENGTH(OLD.nama_gabung)
    AND (OLD.id <> NEW.id OR NOT (CAST(OLD.nama_gabung AS BINARY) <=> CAST(NEW.nama_gabung AS BINARY)));

DROP TRIGGER IF EXISTS cari_detail_kk_au;
CREATE TRIGGER cari_detail_kk_au AFTER UPDATE ON detail_kk FOR EACH ROW
  INSERT IGNORE INTO cari_nama (potongan, id)
  SELECT SUBSTRING(NEW.nama_gabung, a.n, 3), NEW.id
  FROM cari_angka a
  WHERE a.n <= CHAR_LENGTH(NEW.nama_gabung)
    AND (OLD.id <> NEW.id OR NOT (CAST(OLD.nama_gabung AS BINARY) <=> CAST(NEW.nama_gabung AS BINARY)));

DROP TRIGGER IF EXISTS cari_detail_kk_ad;
CREATE TRIGGER cari_detail_kk_ad AFTER DELETE ON detail_kk FOR EACH ROW
  DELETE c FROM cari_angka a
  JOIN cari_nama c ON c.potongan = SUBSTRING(OLD.nama_gabung, a.n, 3) AND c.id = OLD.id
  WHERE a.n <= CHAR_LENGTH(OLD.nama_gabung);

-- The members already registered. The triggers exist first, so a member saved meanwhile is not
-- missed. A piece that stands twice in one name is kept once.
INSERT IGNORE INTO cari_nama (potongan, id)
  SELECT SUBSTRING(d.nama_gabung, a.n, 3), d.id
  FROM detail_kk d JOIN cari_angka a ON a.n <= CHAR_LENGTH(d.nama_gabung);

