-- The highest number ever issued in each key series. A new key continues from here, so the number
-- of a deleted record, which other tables may still name, is never issued again.
CREATE TABLE IF NOT EXISTS key_counter (
  series     VARCHAR(190) NOT NULL,
  last_value BIGINT       NOT NULL,
  PRIMARY KEY (series)
) ENGINE=InnoDB;
