-- Wrong PINs per elder term, counted on the server so that every workstation sees the same count
-- and a restart of the program does not reset it.
CREATE TABLE IF NOT EXISTS majelis_pin_gagal (
  nimp            VARCHAR(20) NOT NULL,
  jumlah          INT         NOT NULL DEFAULT 0,
  terkunci_sampai DATETIME    NULL,
  PRIMARY KEY (nimp)
) ENGINE=InnoDB;
