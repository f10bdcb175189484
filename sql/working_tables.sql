-- Working lists of the entry windows and of the random elder division. The schema creates
-- them as ordinary tables; every program connection then creates a private TEMPORARY table of
-- the same name and layout from this file, which hides the shared one for that connection.

CREATE TABLE IF NOT EXISTS attestasi_detail_temp (
  nij               VARCHAR(20)  NULL,
  nama              VARCHAR(100) NULL,
  hubungan_keluarga VARCHAR(20)  NULL,
  tmpt_lahir        VARCHAR(100) NULL,
  tgl_lahir         DATETIME     NULL,
  sekpel            INT          NULL,
  keterangan        TEXT         NULL
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS majelis_group_temp (
  id   INT         NULL,
  nimp VARCHAR(20) NULL
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS majelis_group_temp2 (
  id   INT         NULL,
  nimp VARCHAR(20) NULL,
  grup INT         NULL
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_minggu_detail_temp (
  id      INT         NOT NULL AUTO_INCREMENT,
  petugas VARCHAR(5)  NULL,
  nimp    VARCHAR(20) NULL,
  urut    INT         NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_pelkat_detail_temp (
  wilayah         VARCHAR(10)   NULL,
  tuan_rumah      VARCHAR(40)   NULL,
  nama_tuan_rumah VARCHAR(100)  NULL,
  ayat            VARCHAR(255)  NULL,
  sts_pf          VARCHAR(20)   NULL,
  pf              VARCHAR(40)   NULL,
  nama_pf         VARCHAR(100)  NULL,
  liturgos        VARCHAR(20)   NULL,
  nama_liturgos   VARCHAR(100)  NULL,
  pkt             VARCHAR(20)   NULL,
  nama_pkt        VARCHAR(100)  NULL,
  kolekte         DECIMAL(18,2) NULL,
  syukur          DECIMAL(18,2) NULL,
  keterangan      TEXT          NULL,
  jml_jemaat      INT           NULL,
  sts_tuan_rumah  VARCHAR(10)   NULL,
  tempat          VARCHAR(10)   NULL,
  kelas           VARCHAR(20)   NULL
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_hariraya_gerejawi_detail_temp (
  id      INT         NOT NULL AUTO_INCREMENT,
  petugas VARCHAR(5)  NULL,
  nimp    VARCHAR(20) NULL,
  urut    INT         NULL,
  PRIMARY KEY (id)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS mpag_detail_temp (
  nij     VARCHAR(20)   NULL,
  nominal DECIMAL(18,2) NULL
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS pinjam_barang_detail_temp (
  sts_pinjam      VARCHAR(10)  NULL,
  nama_barang     VARCHAR(100) NULL,
  qty             INT          NULL,
  kondisi_pinjam  VARCHAR(255) NULL,
  kondisi_kembali VARCHAR(255) NULL
) ENGINE=InnoDB;
