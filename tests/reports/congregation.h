#pragma once

#include "support/testdb.h"

namespace talwen::test {

// A small congregation that tells the filters apart:
// - NK-00001 (sector 3, head ANTON): KEVIN lives in sector 5, OPA has died;
// - NK-00002 (sector 3): its head is also called ANTON;
// - NK-00003 (sector 7): members in sectors 7, 6, 10 (moved away) and 8;
// - NK-00004 (sector 9): a family without members;
// - NK-00005 (sector 2): GITA lives in sector 6.
// Birthdays fall on 1, 10, 15, 20, 25 and 31 March and on 5, 12, 15 and 20 April.
inline void fillCongregation(const TestDatabase& db) {
    db.exec("INSERT INTO header_kk(nik, nama_kk, bpk_ibu_sdr, alamat, tgl_input_daftar, sekpel) VALUES "
            "('NK-00001','ANTON','Bpk.','Jl. Mawar 1','2019-03-05',3),"
            "('NK-00002','ANTON','Bpk.','Jl. Melati 2','2019-04-01',3),"
            "('NK-00003','CICI','Ibu','Jl. Kenanga 3','2020-01-15',7),"
            "('NK-00004','DODI','Sdr.','Jl. Cempaka 4','2021-06-30',9),"
            "('NK-00005','GITA','Ibu','Jl. Anggrek 5','2022-02-02',2)");
    db.exec(
        "INSERT INTO detail_kk(nik, nij, nama_gabung, tgl_lahir, sts_kel, sex, sekpel, pelkat, baptis, sidi, "
        "gol_darah, pend_akhir, sts_hidup, alamat) VALUES "
        "('NK-00001','NJ-00001.00001','ANTON SURYA','1970-03-10','Kepala Keluarga','Pria',3,'PKB','SUDAH',"
        "'SUDAH','A','S1','Hidup','Jl. Mawar 1'),"
        "('NK-00001','NJ-00001.00002','RINA','1972-04-15','Istri','Wanita',3,'PKP','SUDAH','SUDAH','B','SMA',"
        "'Hidup','Jl. Mawar 1'),"
        "('NK-00001','NJ-00001.00003','KEVIN','2008-03-25','Anak','Pria',5,'PT','SUDAH','BELUM','O','SMP',"
        "'Hidup','Jl. Mawar 1'),"
        "('NK-00001','NJ-00001.00004','OPA','1940-03-01','Orang "
        "Tua','Pria',3,'PKLU','SUDAH','SUDAH','AB','SD',"
        "'Meninggal','Jl. Mawar 1'),"
        "('NK-00002','NJ-00002.00001','ANTON BUDI','1965-04-20','Kepala Keluarga','Pria',3,'PKB','SUDAH',"
        "'SUDAH','O','S2','Hidup','Jl. Melati 2'),"
        "('NK-00002','NJ-00002.00002','SARI','2015-03-31','Anak','Wanita',3,'PA','BELUM','BELUM','A','TK',"
        "'Hidup','Jl. Melati 2'),"
        "('NK-00003','NJ-00003.00001','CICI','1980-03-15','Kepala Keluarga','Wanita',7,'PKP','SUDAH','SUDAH',"
        "'A','D3','Hidup','Jl. Kenanga 3'),"
        "('NK-00003','NJ-00003.00002','DONI','1978-04-05','Suami','Pria',6,'PKB','SUDAH','SUDAH','B','S1',"
        "'Hidup','Jl. Kenanga 3'),"
        "('NK-00003','NJ-00003.00003','EKA','1999-04-12','Anak','Wanita',10,'GP','SUDAH','SUDAH','O','S1',"
        "'Attestasi','Jl. Kenanga 3'),"
        "('NK-00003','NJ-00003.00004','FANI','1985-05-10','Adik','Wanita',8,'PKP','SUDAH','BELUM','A','SMA',"
        "'Hidup','Jl. Kenanga 3'),"
        "('NK-00005','NJ-00005.00001','GITA','1990-03-20','Kepala Keluarga','Wanita',6,'PKP','BELUM','BELUM',"
        "'B','S1','Hidup','Jl. Anggrek 5')");
}

} // namespace talwen::test
