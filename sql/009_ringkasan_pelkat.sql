-- Living members per category ministry, kept up to date by the writes to the member register
-- itself, so that the dashboard's pie reads six rows instead of counting the whole register at every
-- tick. The triggers on detail_kk that keep it (ringkasan_pelkat_*) and its first count are made by
-- the program after this file (Schema::rebuildSummaries), again after a take-over or a restore.
CREATE TABLE IF NOT EXISTS ringkasan_pelkat (
  pelkat VARCHAR(10) NOT NULL,
  jumlah INT         NOT NULL DEFAULT 0,
  PRIMARY KEY (pelkat)
) ENGINE=InnoDB;
