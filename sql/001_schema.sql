-- TALWEN database, version 1: every table of the system.
-- Texts use utf8mb4 with a case-insensitive collation because the statements compare names
-- without regard to letter case. Money is DECIMAL (whole rupiah, kept exact). The zero date
-- 1899-12-30 is a valid DATE value. Tables carry no foreign keys: rows are addressed by their
-- key columns only.

-- Church record, default photos, annual themes --------------------------------------------

CREATE TABLE IF NOT EXISTS gereja (
  nama_gereja VARCHAR(150) NULL,
  alamat      VARCHAR(255) NULL
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS foto_default (
  foto       LONGBLOB NULL,
  foto_nikah LONGBLOB NULL
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS tema_tahunan (
  periode  VARCHAR(20)  NOT NULL,
  tema     TEXT         NULL,
  aktif    VARCHAR(10)  NULL,
  username VARCHAR(50)  NULL,
  PRIMARY KEY (periode),
  KEY ix_tema_tahunan_aktif (aktif)
) ENGINE=InnoDB;

-- Users, categories and access rights -----------------------------------------------------

CREATE TABLE IF NOT EXISTS `user` (
  nama        VARCHAR(100) NULL,
  username    VARCHAR(50)  NOT NULL,
  pswd        VARCHAR(255) NULL,
  id_kategori VARCHAR(2)   NULL,
  active      VARCHAR(1)   NULL,
  PRIMARY KEY (username),
  KEY ix_user_kategori (id_kategori)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS kategori_user (
  id_kategori VARCHAR(2)  NOT NULL,
  nm_kategori VARCHAR(50) NULL,
  PRIMARY KEY (id_kategori),
  KEY ix_kategori_user_nama (nm_kategori)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS hak_akses (
  id_kategori VARCHAR(2)  NOT NULL,
  menu        VARCHAR(50) NOT NULL,
  UNIQUE KEY ux_hak_akses (id_kategori, menu)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS urutan_pelkat (
  id     INT         NOT NULL,
  pelkat VARCHAR(10) NULL,
  PRIMARY KEY (id),
  KEY ix_urutan_pelkat_pelkat (pelkat)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS check_update_pelkat (
  tgl DATE NOT NULL,
  UNIQUE KEY ux_check_update_pelkat (tgl)
) ENGINE=InnoDB;

-- Families, members and member registrations ----------------------------------------------

CREATE TABLE IF NOT EXISTS header_kk (
  nik              VARCHAR(20)  NOT NULL,
  nama_kk          VARCHAR(100) NULL,
  bpk_ibu_sdr      VARCHAR(10)  NULL,
  alamat           VARCHAR(255) NULL,
  tgl_input_daftar DATE         NULL,
  sekpel           INT          NULL,
  foto             LONGBLOB     NULL,
  username         VARCHAR(50)  NULL,
  PRIMARY KEY (nik),
  KEY ix_header_kk_nama (nama_kk),
  KEY ix_header_kk_sekpel (sekpel)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS detail_kk (
  id             INT          NOT NULL AUTO_INCREMENT,
  nik            VARCHAR(20)  NULL,
  nij            VARCHAR(20)  NOT NULL,
  nama_dpn       VARCHAR(60)  NULL,
  nama_tengah    VARCHAR(60)  NULL,
  nama_blkg      VARCHAR(60)  NULL,
  nama_gabung    VARCHAR(190) NULL,
  tmpt_lahir     VARCHAR(100) NULL,
  tgl_lahir      DATE         NULL,
  alamat         VARCHAR(255) NULL,
  no_hp          VARCHAR(30)  NULL,
  suku           VARCHAR(50)  NULL,
  tgl_input      DATE         NULL,
  id_card        VARCHAR(10)  NULL,
  no_id_card     VARCHAR(50)  NULL,
  sts_kel        VARCHAR(20)  NULL,
  sex            VARCHAR(10)  NULL,
  sekpel         INT          NULL,
  pelkat         VARCHAR(10)  NULL,
  baptis         VARCHAR(10)  NULL,
  tmpt_baptis    VARCHAR(100) NULL,
  tgl_baptis     DATE         NULL,
  sidi           VARCHAR(10)  NULL,
  tmpt_sidi      VARCHAR(100) NULL,
  tgl_sidi       DATE         NULL,
  nikah          VARCHAR(10)  NULL,
  tmpt_nikah     VARCHAR(100) NULL,
  tgl_nikah      DATE         NULL,
  gol_darah      VARCHAR(5)   NULL,
  pend_akhir     VARCHAR(10)  NULL,
  jurusan        VARCHAR(100) NULL,
  gelar          VARCHAR(50)  NULL,
  pekerjaan      VARCHAR(100) NULL,
  email          VARCHAR(100) NULL,
  bhs_asing_1    VARCHAR(50)  NULL,
  skill          VARCHAR(100) NULL,
  sts_hidup      VARCHAR(10)  NULL,
  tmpt_meninggal VARCHAR(100) NULL,
  tgl_meninggal  DATE         NULL,
  foto           LONGBLOB     NULL,
  suku_bangsa    VARCHAR(10)  NULL,
  username       VARCHAR(50)  NULL,
  PRIMARY KEY (id),
  UNIQUE KEY ux_detail_kk_nij (nij),
  KEY ix_detail_kk_nik (nik),
  KEY ix_detail_kk_pelkat_hidup (pelkat, sts_hidup),
  KEY ix_detail_kk_sekpel (sekpel),
  KEY ix_detail_kk_sts_hidup (sts_hidup),
  KEY ix_detail_kk_tgl_lahir (tgl_lahir),
  KEY ix_detail_kk_gol_darah (gol_darah)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS registrasi (
  no_reg  VARCHAR(30) NOT NULL,
  tgl_reg DATE        NULL,
  nik     VARCHAR(20) NULL,
  nij     VARCHAR(20) NULL,
  PRIMARY KEY (no_reg),
  KEY ix_registrasi_nij (nij),
  KEY ix_registrasi_nik (nik)
) ENGINE=InnoDB;

-- Sacraments and attestation --------------------------------------------------------------

CREATE TABLE IF NOT EXISTS daftar_baptis (
  no_reg                VARCHAR(30)  NOT NULL,
  internal_eksternal    VARCHAR(10)  NULL,
  nij                   VARCHAR(20)  NULL,
  nama_baptis           VARCHAR(100) NULL,
  tmpt_lahir_baptis     VARCHAR(100) NULL,
  tgl_lahir_baptis      DATE         NULL,
  no_akte_kelahiran     VARCHAR(50)  NULL,
  nij_ayah              VARCHAR(20)  NULL,
  nama_ayah             VARCHAR(100) NULL,
  tmpt_lahir_ayah       VARCHAR(100) NULL,
  tgl_lahir_ayah        DATE         NULL,
  pekerjaan_ayah        VARCHAR(100) NULL,
  alamat                VARCHAR(255) NULL,
  nij_ibu               VARCHAR(20)  NULL,
  nama_ibu              VARCHAR(100) NULL,
  tmpt_lahir_ibu        VARCHAR(100) NULL,
  tgl_lahir_ibu         DATE         NULL,
  pekerjaan_ibu         VARCHAR(100) NULL,
  no_akte_nikah         VARCHAR(50)  NULL,
  tgl_pengembalaan      DATE         NULL,
  jam_pengembalaan      TIME         NULL,
  tgl_pelaksanaan       DATE         NULL,
  jam_pelaksanaan       VARCHAR(30)  NULL,
  dilayani_oleh         VARCHAR(100) NULL,
  no_surat_gereja_luar  VARCHAR(50)  NULL,
  nama_gereja           VARCHAR(150) NULL,
  nama_kmj              VARCHAR(100) NULL,
  cp_kartu_warga_jemaat VARCHAR(1)   NULL,
  cp_akte_lahir         VARCHAR(1)   NULL,
  cp_srt_nkh_grj        VARCHAR(1)   NULL,
  cp_akt_nkh_capil      VARCHAR(1)   NULL,
  biaya_admin           VARCHAR(1)   NULL,
  no_tlp                VARCHAR(30)  NULL,
  sekpel                VARCHAR(10)  NULL,
  validasi              VARCHAR(10)  NULL,
  username              VARCHAR(50)  NULL,
  PRIMARY KEY (no_reg),
  KEY ix_daftar_baptis_nij (nij),
  KEY ix_daftar_baptis_tgl_pelaksanaan (tgl_pelaksanaan)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS daftar_katekisasi_sidi (
  no_reg                 VARCHAR(30)  NOT NULL,
  internal_eksternal     VARCHAR(10)  NULL,
  nij                    VARCHAR(20)  NULL,
  nama_sidi              VARCHAR(100) NULL,
  tmpt_lahir_sidi        VARCHAR(100) NULL,
  tgl_lahir_sidi         DATE         NULL,
  tmpt_baptis            VARCHAR(100) NULL,
  tgl_baptis             DATE         NULL,
  alamat_sidi            VARCHAR(255) NULL,
  no_tlp_sidi            VARCHAR(30)  NULL,
  sekpel_sidi            VARCHAR(10)  NULL,
  no_surat_gereja_luar   VARCHAR(50)  NULL,
  asal_gereja_agama_sidi VARCHAR(100) NULL,
  nij_ayah               VARCHAR(20)  NULL,
  nama_ayah              VARCHAR(100) NULL,
  tmpt_lahir_ayah        VARCHAR(100) NULL,
  tgl_lahir_ayah         DATE         NULL,
  pekerjaan_ayah         VARCHAR(100) NULL,
  alamat_ayah            VARCHAR(255) NULL,
  sekpel_ayah            VARCHAR(10)  NULL,
  no_tlp_ayah            VARCHAR(30)  NULL,
  asal_gereja_agama_ayah VARCHAR(100) NULL,
  nij_ibu                VARCHAR(20)  NULL,
  nama_ibu               VARCHAR(100) NULL,
  tmpt_lahir_ibu         VARCHAR(100) NULL,
  tgl_lahir_ibu          DATE         NULL,
  pekerjaan_ibu          VARCHAR(100) NULL,
  sekpel_ibu             VARCHAR(10)  NULL,
  alamat_ibu             VARCHAR(255) NULL,
  no_tlp_ibu             VARCHAR(30)  NULL,
  asal_gereja_agama_ibu  VARCHAR(100) NULL,
  tgl_pengembalaan       DATE         NULL,
  jam_pengembalaan       TIME         NULL,
  tgl_pelaksanaan        DATE         NULL,
  jam_pelaksanaan        VARCHAR(30)  NULL,
  dilayani_oleh          VARCHAR(100) NULL,
  cp_kartu_warga_jemaat  VARCHAR(1)   NULL,
  cp_akte_lahir          VARCHAR(1)   NULL,
  cp_td_pengenal         VARCHAR(1)   NULL,
  2_lbr_pas_foto         VARCHAR(1)   NULL,
  cp_srt_bpts            VARCHAR(1)   NULL,
  srt_pernyataan         VARCHAR(1)   NULL,
  biaya_admin            VARCHAR(1)   NULL,
  validasi               VARCHAR(10)  NULL,
  pekerjaan_sidi         VARCHAR(100) NULL,
  username               VARCHAR(50)  NULL,
  PRIMARY KEY (no_reg),
  KEY ix_daftar_katekisasi_sidi_nij (nij),
  KEY ix_daftar_katekisasi_sidi_tgl_pelaksanaan (tgl_pelaksanaan)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS daftar_nikah (
  no_reg                    VARCHAR(30)  NOT NULL,
  nij_pria                  VARCHAR(20)  NULL,
  tmpt_lahir_pria           VARCHAR(100) NULL,
  tgl_lahir_pria            DATE         NULL,
  pekerjaan_pria            VARCHAR(100) NULL,
  alamat_pria               VARCHAR(255) NULL,
  sekpel_pria               VARCHAR(10)  NULL,
  no_tlp_pria               VARCHAR(30)  NULL,
  jemaat_pria               VARCHAR(100) NULL,
  tmpt_baptis_pria          VARCHAR(100) NULL,
  tgl_baptis_pria           DATE         NULL,
  tmpt_sidi_pria            VARCHAR(100) NULL,
  tgl_sidi_pria             DATE         NULL,
  suku_bangsa_pria          VARCHAR(10)  NULL,
  nij_wanita                VARCHAR(20)  NULL,
  tmpt_lahir_wanita         VARCHAR(100) NULL,
  tgl_lahir_wanita          DATE         NULL,
  pekerjaan_wanita          VARCHAR(100) NULL,
  alamat_wanita             VARCHAR(255) NULL,
  sekpel_wanita             VARCHAR(10)  NULL,
  no_tlp_wanita             VARCHAR(30)  NULL,
  jemaat_wanita             VARCHAR(100) NULL,
  tmpt_baptis_wanita        VARCHAR(100) NULL,
  tgl_baptis_wanita         DATE         NULL,
  tmpt_sidi_wanita          VARCHAR(100) NULL,
  tgl_sidi_wanita           DATE         NULL,
  suku_bangsa_wanita        VARCHAR(50)  NULL,
  nij_ayah_pria             VARCHAR(20)  NULL,
  nama_ayah_pria            VARCHAR(100) NULL,
  tmpt_lahir_ayah_pria      VARCHAR(100) NULL,
  tgl_lahir_ayah_pria       DATE         NULL,
  nij_ibu_pria              VARCHAR(20)  NULL,
  nama_ibu_pria             VARCHAR(100) NULL,
  tmpt_lahir_ibu_pria       VARCHAR(100) NULL,
  tgl_lahir_ibu_pria        DATE         NULL,
  nama_wali_pria            VARCHAR(100) NULL,
  tmpt_lahir_wali_pria      VARCHAR(100) NULL,
  tgl_lahir_wali_pria       DATE         NULL,
  nij_ayah_wanita           VARCHAR(20)  NULL,
  nama_ayah_wanita          VARCHAR(100) NULL,
  tmpt_lahir_ayah_wanita    VARCHAR(100) NULL,
  tgl_lahir_ayah_wanita     DATE         NULL,
  nij_ibu_wanita            VARCHAR(20)  NULL,
  nama_ibu_wanita           VARCHAR(100) NULL,
  tmpt_lahir_ibu_wanita     VARCHAR(100) NULL,
  tgl_lahir_ibu_wanita      DATE         NULL,
  nama_wali_wanita          VARCHAR(100) NULL,
  tmpt_lahir_wali_wanita    VARCHAR(100) NULL,
  tgl_lahir_wali_wanita     DATE         NULL,
  nama_saksi_pria           VARCHAR(100) NULL,
  umur_saksi_pria           VARCHAR(10)  NULL,
  pekerjaan_saksi_pria      VARCHAR(100) NULL,
  alamat_saksi_pria         VARCHAR(255) NULL,
  nama_saksi_wanita         VARCHAR(100) NULL,
  umur_saksi_wanita         VARCHAR(10)  NULL,
  pekerjaan_saksi_wanita    VARCHAR(100) NULL,
  alamat_saksi_wanita       VARCHAR(255) NULL,
  tmpt_capil                VARCHAR(100) NULL,
  tgl_capil                 DATE         NULL,
  jam_capil                 TIME         NULL,
  dilayani_oleh_capil       VARCHAR(100) NULL,
  tmpt_pemberkatan          VARCHAR(100) NULL,
  tgl_pemberkatan           DATE         NULL,
  jam_pemberkatan           TIME         NULL,
  dilayani_oleh_pemberkatan VARCHAR(100) NULL,
  tmpt_pengembalaan         VARCHAR(100) NULL,
  tgl_pengembalaan          DATE         NULL,
  validasi                  VARCHAR(10)  NULL,
  ineks_pria                VARCHAR(10)  NULL,
  ineks_wanita              VARCHAR(10)  NULL,
  ineks_ortu_pria           VARCHAR(10)  NULL,
  ineks_ortu_wanita         VARCHAR(10)  NULL,
  foto                      LONGBLOB     NULL,
  nama_pria                 VARCHAR(100) NULL,
  nama_wanita               VARCHAR(100) NULL,
  username                  VARCHAR(50)  NULL,
  PRIMARY KEY (no_reg),
  KEY ix_daftar_nikah_nij_pria (nij_pria),
  KEY ix_daftar_nikah_nij_wanita (nij_wanita),
  KEY ix_daftar_nikah_tgl_pemberkatan (tgl_pemberkatan)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS attestasi (
  no_att                VARCHAR(30)  NOT NULL,
  sts_att               VARCHAR(10)  NULL,
  tgl                   DATE         NULL,
  no_srt_masuk          VARCHAR(50)  NULL,
  nij_nik               VARCHAR(20)  NULL,
  nama                  VARCHAR(100) NULL,
  alamat_lama           VARCHAR(255) NULL,
  sekpel                INT          NULL,
  pindah_ke_dari_jemaat VARCHAR(150) NULL,
  alamat_baru           VARCHAR(255) NULL,
  username              VARCHAR(50)  NULL,
  PRIMARY KEY (no_att),
  KEY ix_attestasi_tgl (tgl),
  KEY ix_attestasi_nij_nik (nij_nik)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS attestasi_detail (
  no_att            VARCHAR(30)  NULL,
  nij               VARCHAR(20)  NULL,
  nama              VARCHAR(100) NULL,
  hubungan_keluarga VARCHAR(20)  NULL,
  tmpt_lahir        VARCHAR(100) NULL,
  tgl_lahir         DATETIME     NULL,
  sekpel            INT          NULL,
  keterangan        TEXT         NULL,
  KEY ix_attestasi_detail_no_att (no_att),
  KEY ix_attestasi_detail_nij (nij)
) ENGINE=InnoDB;

-- Church officers ---------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS pendeta (
  nip              VARCHAR(40)  NOT NULL,
  nama_pdt         VARCHAR(100) NULL,
  nama_istri_suami VARCHAR(100) NULL,
  jml_anak         VARCHAR(10)  NULL,
  tmp_lahir        VARCHAR(100) NULL,
  tgl_lahir        DATE         NULL,
  sts_aktif        VARCHAR(20)  NULL,
  tgl_mulai        DATE         NULL,
  tgl_selesai      DATE         NULL,
  pindah_dari      VARCHAR(150) NULL,
  no_sk_masuk      VARCHAR(50)  NULL,
  pindah_ke        VARCHAR(150) NULL,
  no_sk_keluar     VARCHAR(50)  NULL,
  foto             LONGBLOB     NULL,
  nama_anak_1      VARCHAR(100) NULL,
  nama_anak_2      VARCHAR(100) NULL,
  nama_anak_3      VARCHAR(100) NULL,
  nama_anak_4      VARCHAR(100) NULL,
  nama_anak_5      VARCHAR(100) NULL,
  nama_anak_6      VARCHAR(100) NULL,
  jabatan          VARCHAR(20)  NULL,
  ktp              VARCHAR(50)  NULL,
  username         VARCHAR(50)  NULL,
  PRIMARY KEY (nip),
  KEY ix_pendeta_nama (nama_pdt),
  KEY ix_pendeta_sts_aktif (sts_aktif)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS vikaris (
  niv          VARCHAR(40)  NOT NULL,
  nama_vik     VARCHAR(100) NULL,
  tmp_lahir    VARCHAR(100) NULL,
  tgl_lahir    DATE         NULL,
  masa_vik_ke  VARCHAR(30)  NULL,
  sts_aktif    VARCHAR(20)  NULL,
  tgl_mulai    DATE         NULL,
  tgl_selesai  DATE         NULL,
  pindah_dari  VARCHAR(150) NULL,
  no_sk_masuk  VARCHAR(50)  NULL,
  pindah_ke    VARCHAR(150) NULL,
  no_sk_keluar VARCHAR(50)  NULL,
  foto         LONGBLOB     NULL,
  ktp          VARCHAR(50)  NULL,
  username     VARCHAR(50)  NULL,
  PRIMARY KEY (niv),
  KEY ix_vikaris_nama (nama_vik),
  KEY ix_vikaris_sts_aktif (sts_aktif)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS mhs_praktek (
  nim              VARCHAR(40)  NOT NULL,
  nama             VARCHAR(100) NULL,
  tmp_lahir        VARCHAR(100) NULL,
  tgl_lahir        DATE         NULL,
  no_surat_praktek VARCHAR(50)  NULL,
  sts_aktif        VARCHAR(20)  NULL,
  tgl_mulai        DATE         NULL,
  tgl_selesai      DATE         NULL,
  kampus           VARCHAR(150) NULL,
  foto             LONGBLOB     NULL,
  ktp              VARCHAR(50)  NULL,
  username         VARCHAR(50)  NULL,
  PRIMARY KEY (nim),
  KEY ix_mhs_praktek_nama (nama),
  KEY ix_mhs_praktek_sts_aktif (sts_aktif)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS majelis (
  nimp           VARCHAR(20)  NOT NULL,
  nij            VARCHAR(20)  NULL,
  pnt_dkn        VARCHAR(5)   NULL,
  periode        VARCHAR(20)  NULL,
  sts_aktif      VARCHAR(20)  NULL,
  tgl_mulai      DATE         NULL,
  tgl_selesai    DATE         NULL,
  foto           LONGBLOB     NULL,
  alasan_selesai TEXT         NULL,
  username       VARCHAR(50)  NULL,
  pswd           VARCHAR(255) NULL,
  id             INT          NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (nimp),
  UNIQUE KEY ux_majelis_id (id),
  KEY ix_majelis_nij (nij),
  KEY ix_majelis_sts_aktif (sts_aktif, pnt_dkn)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS phmj (
  nimp        VARCHAR(20) NOT NULL,
  jabatan     VARCHAR(30) NULL,
  sts_aktif   VARCHAR(20) NULL,
  tgl_mulai   DATE        NULL,
  tgl_selesai DATE        NULL,
  periode     VARCHAR(20) NULL,
  foto        LONGBLOB    NULL,
  username    VARCHAR(50) NULL,
  PRIMARY KEY (nimp),
  KEY ix_phmj_periode (periode)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS majelis_group (
  id         INT         NULL,
  nimp       VARCHAR(20) NOT NULL,
  grup       INT         NULL,
  foto       LONGBLOB    NULL,
  username   VARCHAR(50) NULL,
  lastupdate DATE        NULL,
  PRIMARY KEY (nimp),
  KEY ix_majelis_group_grup (grup)
) ENGINE=InnoDB;

-- Worship services ------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS ibadah_minggu (
  kode                VARCHAR(30)   NOT NULL,
  tgl                 DATE          NULL,
  jam                 VARCHAR(10)   NULL,
  tempat              VARCHAR(3)    NULL,
  ayat                VARCHAR(255)  NULL,
  tema_kotbah         VARCHAR(255)  NULL,
  pf                  VARCHAR(30)   NULL,
  nama_pf             VARCHAR(100)  NULL,
  nama_gereja         VARCHAR(150)  NULL,
  pianis              VARCHAR(100)  NULL,
  prokantor           VARCHAR(100)  NULL,
  kantoria            VARCHAR(100)  NULL,
  multimedia          VARCHAR(100)  NULL,
  kantong_rutin       DECIMAL(18,2) NULL,
  kantong_pembangunan DECIMAL(18,2) NULL,
  persepuluhan        DECIMAL(18,2) NULL,
  syukur              DECIMAL(18,2) NULL,
  sbu                 DECIMAL(18,2) NULL,
  jml_jemaat          INT           NULL,
  keterangan          TEXT          NULL,
  validasi_1          VARCHAR(20)   NULL,
  validasi_2          VARCHAR(20)   NULL,
  soundman1           VARCHAR(100)  NULL,
  soundman2           VARCHAR(100)  NULL,
  nip_pf              VARCHAR(40)   NULL,
  username            VARCHAR(50)   NULL,
  kantong_lainlain    DECIMAL(18,2) NULL,
  PRIMARY KEY (kode),
  KEY ix_ibadah_minggu_tgl (tgl)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_minggu_detail (
  id      INT         NOT NULL AUTO_INCREMENT,
  kode    VARCHAR(30) NULL,
  nimp    VARCHAR(20) NULL,
  petugas VARCHAR(5)  NULL,
  urut    INT         NULL,
  PRIMARY KEY (id),
  KEY ix_ibadah_minggu_detail_kode (kode),
  KEY ix_ibadah_minggu_detail_nimp (nimp)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_sektor (
  kode            VARCHAR(30)   NOT NULL,
  tgl             DATE          NULL,
  jam             TIME          NULL,
  sekpel          INT           NULL,
  tuan_rumah      VARCHAR(40)   NULL,
  ayat            VARCHAR(255)  NULL,
  tema_kotbah     VARCHAR(255)  NULL,
  pf              VARCHAR(40)   NULL,
  nama_pf         VARCHAR(100)  NULL,
  liturgos        VARCHAR(10)   NULL,
  pkt             VARCHAR(10)   NULL,
  kolekte         DECIMAL(18,2) NULL,
  syukur          DECIMAL(18,2) NULL,
  jml_jemaat      INT           NULL,
  keterangan      TEXT          NULL,
  validasi        VARCHAR(20)   NULL,
  nama_tuan_rumah VARCHAR(100)  NULL,
  sts_pf          VARCHAR(20)   NULL,
  username        VARCHAR(50)   NULL,
  PRIMARY KEY (kode),
  KEY ix_ibadah_sektor_tgl (tgl),
  KEY ix_ibadah_sektor_sekpel (sekpel)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_pelkat (
  kode          VARCHAR(30)   NOT NULL,
  tgl           DATE          NULL,
  jam           TIME          NULL,
  pelkat        VARCHAR(10)   NULL,
  validasi      VARCHAR(20)   NULL,
  total_kolekte DECIMAL(18,2) NULL,
  total_syukur  DECIMAL(18,2) NULL,
  username      VARCHAR(50)   NULL,
  PRIMARY KEY (kode),
  KEY ix_ibadah_pelkat_tgl (tgl),
  KEY ix_ibadah_pelkat_pelkat (pelkat)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_pelkat_detail (
  kode            VARCHAR(30)   NULL,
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
  kelas           VARCHAR(20)   NULL,
  KEY ix_ibadah_pelkat_detail_kode (kode, wilayah, tempat, kelas)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_syukur (
  kode            VARCHAR(30)   NOT NULL,
  tgl             DATE          NULL,
  jam             TIME          NULL,
  sekpel          INT           NULL,
  tuan_rumah      VARCHAR(20)   NULL,
  nij             VARCHAR(40)   NULL,
  ayat            VARCHAR(255)  NULL,
  judul_ibadah    VARCHAR(50)   NULL,
  pf              VARCHAR(40)   NULL,
  nama_pf         VARCHAR(100)  NULL,
  liturgos        VARCHAR(20)   NULL,
  pkt             VARCHAR(20)   NULL,
  kolekte         DECIMAL(18,2) NULL,
  syukur          DECIMAL(18,2) NULL,
  keterangan      TEXT          NULL,
  validasi        VARCHAR(20)   NULL,
  nama_tuan_rumah VARCHAR(100)  NULL,
  sts_pf          VARCHAR(20)   NULL,
  username        VARCHAR(50)   NULL,
  jml_jemaat      INT           NULL,
  PRIMARY KEY (kode),
  KEY ix_ibadah_syukur_tgl (tgl),
  KEY ix_ibadah_syukur_sekpel (sekpel)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_hariraya_gerejawi (
  kode                VARCHAR(30)   NOT NULL,
  tgl                 DATE          NULL,
  jam                 VARCHAR(10)   NULL,
  tempat              VARCHAR(3)    NULL,
  ayat                VARCHAR(255)  NULL,
  judul_ibadah        VARCHAR(50)   NULL,
  sts_pf              VARCHAR(20)   NULL,
  pf                  VARCHAR(40)   NULL,
  nama_pf             VARCHAR(100)  NULL,
  nama_gereja         VARCHAR(150)  NULL,
  pianis              VARCHAR(100)  NULL,
  prokantor           VARCHAR(100)  NULL,
  kantoria            VARCHAR(100)  NULL,
  multimedia          VARCHAR(100)  NULL,
  kantong_rutin       DECIMAL(18,2) NULL,
  kantong_pembangunan DECIMAL(18,2) NULL,
  persepuluhan        DECIMAL(18,2) NULL,
  syukur              DECIMAL(18,2) NULL,
  sbu                 DECIMAL(18,2) NULL,
  jml_jemaat          INT           NULL,
  keterangan          TEXT          NULL,
  validasi_1          VARCHAR(20)   NULL,
  validasi_2          VARCHAR(20)   NULL,
  soundman1           VARCHAR(100)  NULL,
  soundman2           VARCHAR(100)  NULL,
  username            VARCHAR(50)   NULL,
  PRIMARY KEY (kode),
  KEY ix_ibadah_hariraya_gerejawi_tgl (tgl)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS ibadah_hariraya_gerejawi_detail (
  id      INT         NOT NULL AUTO_INCREMENT,
  kode    VARCHAR(30) NULL,
  nimp    VARCHAR(20) NULL,
  petugas VARCHAR(5)  NULL,
  urut    INT         NULL,
  PRIMARY KEY (id),
  KEY ix_ibadah_hariraya_gerejawi_detail_kode (kode),
  KEY ix_ibadah_hariraya_gerejawi_detail_nimp (nimp)
) ENGINE=InnoDB;

-- Contributions and lending -----------------------------------------------------------------

CREATE TABLE IF NOT EXISTS mpag (
  no_kwitansi   VARCHAR(50)   NOT NULL,
  periode       VARCHAR(20)   NULL,
  tgl_bayar     DATE          NULL,
  total_nominal DECIMAL(18,2) NULL,
  username      VARCHAR(50)   NULL,
  PRIMARY KEY (no_kwitansi),
  KEY ix_mpag_periode (periode)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS mpag_detail (
  no_kwitansi VARCHAR(50)   NULL,
  nij         VARCHAR(20)   NULL,
  nominal     DECIMAL(18,2) NULL,
  KEY ix_mpag_detail_no_kwitansi (no_kwitansi, nij),
  KEY ix_mpag_detail_nij (nij)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS pinjam_barang (
  no_blanko    VARCHAR(30)  NOT NULL,
  tgl          DATE         NULL,
  sts_peminjam VARCHAR(30)  NULL,
  nij          VARCHAR(40)  NULL,
  nama         VARCHAR(100) NULL,
  keperluan    VARCHAR(255) NULL,
  sekpel       INT          NULL,
  sts_lengkap  VARCHAR(10)  NULL,
  username     VARCHAR(50)  NULL,
  PRIMARY KEY (no_blanko),
  KEY ix_pinjam_barang_tgl (tgl)
) ENGINE=InnoDB;

CREATE TABLE IF NOT EXISTS pinjam_barang_detail (
  no_blanko       VARCHAR(30)  NULL,
  nama_barang     VARCHAR(100) NULL,
  qty             INT          NULL,
  sts_pinjam      VARCHAR(10)  NULL,
  kondisi_pinjam  VARCHAR(255) NULL,
  kondisi_kembali VARCHAR(255) NULL,
  KEY ix_pinjam_barang_detail_no_blanko (no_blanko, sts_pinjam, nama_barang)
) ENGINE=InnoDB;

-- Working lists ---------------------------------------------------------------------------
-- These shared tables exist so that every statement naming them is valid on any server. Each
-- connection of the program shadows them with a private temporary table of the same layout
-- (see workingtables.sql), so two workstations never see or clear each other's lists.

-- Fixed rows the program reads but never writes ---------------------------------------------

INSERT IGNORE INTO kategori_user (id_kategori, nm_kategori) VALUES
  ('10', 'Admin'), ('20', 'Kepala Kantor'), ('30', 'Pegawai'), ('40', 'Keuangan'), ('50', 'KMJ'),
  ('60', 'PJ'), ('70', 'PHMJ'), ('80', 'Majelis'), ('90', 'BPPJ');

INSERT IGNORE INTO urutan_pelkat (id, pelkat) VALUES
  (1, 'PA'), (2, 'PT'), (3, 'GP'), (4, 'PKP'), (5, 'PKB'), (6, 'PKLU');

-- The administrator category starts with every right; the account itself is created by the
-- program because its password is stored hashed.
INSERT IGNORE INTO hak_akses (id_kategori, menu) VALUES
  ('10', 'Master'), ('10', 'Warga Jemaat'), ('10', 'Majelis'), ('10', 'Attestasi Pindah'),
  ('10', 'Peminjaman Barang'), ('10', 'Pembayaran MPAG'), ('10', 'Ibadah'), ('10', 'Pendaftaran'),
  ('10', 'E-Vote'), ('10', 'Report'), ('10', 'Tools');
