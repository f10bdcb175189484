-- Every table gets a primary key: a replicating cluster identifies a changed row by it, and a
-- table without one is copied and certified row by row through every column. The lists and
-- settings that had none get a row number that no statement and no "select *" sees.
ALTER TABLE gereja ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE foto_default ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE attestasi_detail ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE ibadah_pelkat_detail ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE mpag_detail ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE pinjam_barang_detail ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);

-- The shared copies of the working lists. Each connection works in a private temporary copy of
-- the same name, which is set aside here so that the shared table is changed; the program makes
-- the private copies again right after.
DROP TEMPORARY TABLE IF EXISTS attestasi_detail_temp, majelis_group_temp, majelis_group_temp2, ibadah_pelkat_detail_temp, mpag_detail_temp, pinjam_barang_detail_temp;
ALTER TABLE attestasi_detail_temp ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE majelis_group_temp ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE majelis_group_temp2 ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE ibadah_pelkat_detail_temp ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE mpag_detail_temp ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);
ALTER TABLE pinjam_barang_detail_temp ADD COLUMN row_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE, ADD PRIMARY KEY (row_id);

-- Unique keys over columns that are never empty become the primary key.
ALTER TABLE hak_akses DROP INDEX ux_hak_akses, ADD PRIMARY KEY (id_kategori, menu);
ALTER TABLE check_update_pelkat DROP INDEX ux_check_update_pelkat, ADD PRIMARY KEY (tgl);
