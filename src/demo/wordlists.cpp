/*
 * Holds the fixed vocabulary the demo generator draws from: ethnic groups with their surnames,
 * first names by sex, places, jobs, degrees, church services, loans and similar labels. Each
 * accessor builds its list as a function-local static on first call and returns a reference to it.
 * Callers therefore share one instance that lives for the rest of the program and is never
 * rebuilt. Callers such as outsiderName and writeSetup choose entries through Rng or by index, so
 * a list must not be empty where it is picked from. Repeated entries in a list turn up more often
 * in any pick that treats positions equally.
 */
#include "wordlists.h"

namespace talwen::demo::Words {

// Ten groups, each pairing a group name with two string lists and an integer. outsiderName reads
// the surnames member of the group it picks, so those lists must stay non-empty. A town may belong
// to more than one group, such as Medan, Surabaya or Pontianak.
const std::vector<Ethnicity>& ethnicities() {
    static const std::vector<Ethnicity> list{
        {QStringLiteral("Batak"),
         {"SIMANJUNTAK", "SIREGAR", "NAINGGOLAN", "HUTAPEA", "SITOMPUL", "PANJAITAN", "SITUMORANG",
          "SIMATUPANG", "HUTAGALUNG", "PARDEDE", "MANURUNG", "SIHOMBING", "TAMBUNAN", "MARPAUNG", "SILALAHI",
          "PASARIBU"},
         {"Medan", "Tarutung", "Pematangsiantar", "Balige", "Sibolga"},
         18},
        {QStringLiteral("Minahasa"),
         {"WENAS", "LUMENTA", "RUMONDOR", "SONDAKH", "TUMBELAKA", "PANGEMANAN", "MANDAGI", "KAUNANG",
          "RONDONUWU", "WALANGITAN", "LENGKONG", "SUPIT", "KARUNDENG", "SUMAMPOUW"},
         {"Manado", "Tomohon", "Bitung", "Tondano", "Airmadidi"},
         18},
        {QStringLiteral("Ambon"),
         {"LATUHERU", "PATTINAMA", "TUHUMURY", "SAHETAPY", "LEIMENA", "MATULESSY", "PATTIASINA", "TUPAMAHU",
          "LAWALATA", "SIWABESSY", "LEWERISSA", "MANUPUTTY"},
         {"Ambon", "Masohi", "Tual", "Saumlaki"},
         14},
        {QStringLiteral("Toraja"),
         {"TANDIRERUNG", "PALINGGI", "PASANDA", "TANGDILILING", "RANTELINO", "SAMPEPAJUNG", "TIKUPADANG",
          "PAKIDING"},
         {"Rantepao", "Makale", "Makassar"},
         10},
        {QStringLiteral("Timor"),
         {"NDUN", "BESSIE", "FANGGIDAE", "MANAFE", "LERRICK", "DETHAN", "NENOBAIS", "TALLO", "FOEH",
          "MESSAKH"},
         {"Kupang", "Soe", "Atambua", "Ba'a"},
         10},
        {QStringLiteral("Papua"),
         {"RUMBIAK", "WANGGAI", "MANDOWEN", "KAISIEPO", "RUMAROPEN", "MOFU", "AYOMI", "WONDA"},
         {"Jayapura", "Biak", "Sorong", "Manokwari"},
         6},
        {QStringLiteral("Jawa"),
         {"WIBOWO", "SANTOSO", "KURNIAWAN", "SUSANTO", "PRASETYO", "HARTONO", "NUGROHO", "SETIAWAN",
          "GUNAWAN", "PURNOMO"},
         {"Surabaya", "Semarang", "Yogyakarta", "Malang", "Salatiga"},
         10},
        {QStringLiteral("Tionghoa"),
         {"TANUWIJAYA", "HALIM", "WIJAYA", "GUNADI", "SALIM", "KUSUMA", "SUTANTO", "HENDRAWAN"},
         {"Jakarta", "Surabaya", "Medan", "Pontianak"},
         6},
        {QStringLiteral("Nias"),
         {"ZEBUA", "TELAUMBANUA", "HAREFA", "GULO", "LAIA", "HALAWA"},
         {"Gunungsitoli", "Teluk Dalam"},
         4},
        {QStringLiteral("Dayak"),
         {"NGABUT", "LAMBUNG", "TINGANG", "BAHEN", "DJAAN"},
         {"Palangkaraya", "Pontianak", "Samarinda"},
         4},
    };
    return list;
}

// Written in capitals like the surnames, so outsiderName's joined result is all capitals, for
// example DANIEL SIREGAR; the list holds 56 names with no repeats.
const QStringList& menNames() {
    static const QStringList list{
        "YOHANES", "DANIEL",  "SAMUEL",    "STEFANUS", "PETRUS",  "PAULUS",     "ANDREAS",    "YOSUA",
        "MATIUS",  "MARKUS",  "LUKAS",     "TIMOTIUS", "YAKOBUS", "FILIPUS",    "DAVID",      "JONATHAN",
        "KEVIN",   "MICHAEL", "CHRISTIAN", "GABRIEL",  "IMANUEL", "FRANSISKUS", "BENNY",      "HENDRIK",
        "ROBERT",  "JOHNY",   "FRANS",     "ALBERT",   "RUDY",    "AGUS",       "BUDI",       "EKO",
        "DEDI",    "MARTHEN", "NIKOLAS",   "REINHARD", "VICTOR",  "FERRY",      "BONIFASIUS", "YEHEZKIEL",
        "ELIA",    "GERALD",  "RIO",       "ALDO",     "BRYAN",   "NATANAEL",   "THEO",       "HIZKIA",
        "ABRAHAM", "RUBEN",   "SIMON",     "ANDRE",    "IVAN",    "OKTAVIANUS", "JEFRI",      "ROY",
    };
    return list;
}

// Chosen by outsiderName when its man flag is false; the 52 names are in capitals like the men's
// list.
const QStringList& womenNames() {
    static const QStringList list{
        "MARIA",     "RUTH",      "DEBORA",     "ESTER",    "LIDYA",    "SARAH",    "REBEKA",    "YOHANA",
        "MAGDALENA", "ELISABETH", "PRISKILA",   "NAOMI",    "GRACE",    "ANGEL",    "CHRISTINE", "NATALIA",
        "AGUSTINA",  "YULIANA",   "MARGARETHA", "DORKAS",   "HANA",     "FEBRIANI", "NOVITA",    "OKTAVIANI",
        "RINA",      "SRI",       "LUSIANA",    "VERONIKA", "THERESIA", "KRISTINA", "ANASTASIA", "CINDY",
        "JESSICA",   "STEVANI",   "GLORIA",     "MERRY",    "FEBY",     "VIVIAN",   "YEMIMA",    "TABITA",
        "MARTA",     "MIRYAM",    "OLIVIA",     "PATRICIA", "IRENE",    "JULIANA",  "FRANSISKA", "KEZIA",
        "MELANIA",   "SINTA",     "DEWI",       "LENNY",
    };
    return list;
}

// Returns a fresh QString on each call rather than a reference. The same name is also written
// literally inside hospitals and one annual theme, so changing it here leaves those entries
// unchanged.
QString town() {
    return QStringLiteral("Kalindra");
}

// Ten neighbourhood names with no repeats.
const QStringList& neighbourhoods() {
    static const QStringList list{
        "Soran Utara", "Bukit Indah", "Tanjung Batu", "Kampung Baru", "Pasir Putih",
        "Selo Marind", "Air Mancur",  "Batu Merah",   "Sumber Jaya",  "Lembah Hijau",
    };
    return list;
}

// Every entry already carries the Jl. prefix, so callers should not add one.
const QStringList& streets() {
    static const QStringList list{
        "Jl. Cemara",    "Jl. Flamboyan",     "Jl. Kenanga",    "Jl. Melati",        "Jl. Anggrek",
        "Jl. Mawar",     "Jl. Cendana",       "Jl. Beringin",   "Jl. Kelapa Gading", "Jl. Pala",
        "Jl. Cengkeh",   "Jl. Merpati",       "Jl. Rajawali",   "Jl. Nusantara",     "Jl. Pelita",
        "Jl. Damai",     "Jl. Sejahtera",     "Jl. Harapan",    "Jl. Bukit Zaitun",  "Jl. Imanuel",
        "Jl. Pattimura", "Jl. Sam Ratulangi", "Jl. Diponegoro", "Jl. Sudirman",      "Jl. Pahlawan",
    };
    return list;
}

// Karyawan Swasta and Wiraswasta each appear twice among the 24 positions. A position-uniform pick
// therefore draws each of them twice as often as any other job.
const QStringList& occupations() {
    static const QStringList list{
        "Karyawan Swasta", "Karyawan Swasta", "Wiraswasta", "Wiraswasta", "PNS",        "Guru",
        "Dosen",           "Dokter",          "Perawat",    "Bidan",      "TNI",        "POLRI",
        "Pegawai BUMN",    "Pedagang",        "Petani",     "Nelayan",    "Sopir",      "Montir",
        "Pengacara",       "Akuntan",         "Arsitek",    "Apoteker",   "Programmer", "Pendeta",
    };
    return list;
}

// Fifteen fields of study with no repeats.
const QStringList& majors() {
    static const QStringList list{
        "Manajemen",
        "Akuntansi",
        "Teknik Sipil",
        "Teknik Informatika",
        "Pendidikan Matematika",
        "Hukum",
        "Kedokteran",
        "Keperawatan",
        "Teologi",
        "Ilmu Komunikasi",
        "Teknik Mesin",
        "Farmasi",
        "Ekonomi Pembangunan",
        "Sastra Inggris",
        "Agribisnis",
    };
    return list;
}

// Nine titles, each written with its trailing full stop, the same style the master titles use.
const QStringList& bachelorTitles() {
    static const QStringList list{"S.E.",  "S.T.",   "S.Kom.", "S.Pd.",  "S.H.",
                                  "S.Th.", "S.Sos.", "S.Ked.", "S.Farm."};
    return list;
}

// Six titles in the same dotted style as the bachelor titles.
const QStringList& masterTitles() {
    static const QStringList list{"M.M.", "M.Si.", "M.Th.", "M.Pd.", "M.Kom.", "M.H."};
    return list;
}

// Twelve skills with no repeats.
const QStringList& skills() {
    static const QStringList list{"Bermain Piano", "Bermain Gitar", "Menyanyi",    "Multimedia",
                                  "Desain Grafis", "Memasak",       "Fotografi",   "Mengajar",
                                  "Sound System",  "Menjahit",      "Pertukangan", "Bahasa Isyarat"};
    return list;
}

// gmail.com fills two of the four positions, so a position-uniform pick returns it half the time.
const QStringList& emailDomains() {
    static const QStringList list{"gmail.com", "gmail.com", "yahoo.co.id", "outlook.com"};
    return list;
}

// All ten names begin with ORNA, followed by a congregation name and a town.
const QStringList& otherChurches() {
    static const QStringList list{
        "ORNA BETHESDA MEDAN",    "ORNA IMANUEL MANADO", "ORNA MARANATHA AMBON",      "ORNA SION KUPANG",
        "ORNA GETSEMANI JAKARTA", "ORNA PNIEL MAKASSAR", "ORNA EBEN HAEZER SURABAYA", "ORNA HOSANA JAYAPURA",
        "ORNA FILADELFIA BITUNG", "ORNA ELIM RANTEPAO",
    };
    return list;
}

// The last entry is the bare town name, the same text town() returns.
const QStringList& hospitals() {
    static const QStringList list{"RSUD Kalindra", "RS Bethesda Kalindra", "RS Kasih Soran",
                                  "Rumah Duka Kalindra", "Kalindra"};
    return list;
}

// Each reading is a book name followed by chapter:verse-verse. Some book names contain spaces or
// begin with a number, as in 1 Korintus or Kisah Para Rasul, so splitting at the first space does
// not isolate the book.
const QStringList& bibleReadings() {
    static const QStringList list{
        "Mazmur 23:1-6",    "Yohanes 3:16-21", "Roma 8:28-39",       "Yesaya 40:27-31",
        "Matius 5:1-12",    "Lukas 15:11-32",  "Filipi 4:4-9",       "Efesus 2:1-10",
        "Yeremia 29:10-14", "Mazmur 121:1-8",  "1 Korintus 13:1-13", "Galatia 5:16-26",
        "Ibrani 11:1-6",    "Yakobus 1:2-8",   "Markus 4:35-41",     "Yohanes 15:1-8",
        "Amsal 3:1-12",     "Kejadian 12:1-9", "Keluaran 14:10-22",  "Mikha 6:6-8",
        "Kolose 3:12-17",   "1 Petrus 5:6-11", "Matius 28:16-20",    "Kisah Para Rasul 2:37-47",
        "Lukas 2:1-20",     "Yohanes 20:1-18", "Mazmur 100:1-5",     "Habakuk 3:17-19",
    };
    return list;
}

// Eighteen sermon titles with no repeats.
const QStringList& sermonThemes() {
    static const QStringList list{
        "Tuhan Gembalaku",
        "Kasih yang Memulihkan",
        "Hidup dalam Pengharapan",
        "Setia dalam Perkara Kecil",
        "Berbuah dalam Kristus",
        "Bersyukur dalam Segala Hal",
        "Menjadi Garam dan Terang",
        "Iman yang Teguh",
        "Keluarga yang Diberkati",
        "Melayani dengan Sukacita",
        "Allah Sumber Kekuatan",
        "Persekutuan yang Hidup",
        "Rendah Hati di Hadapan Tuhan",
        "Berjalan Bersama Tuhan",
        "Damai Sejahtera Kristus",
        "Menabur Kebaikan",
        "Pengampunan yang Membebaskan",
        "Murid yang Diutus",
    };
    return list;
}

// Unlike the other lists, these are full sentences ending in a full stop, one of which mentions a
// 10 minute delay inside its text.
const QStringList& evaluations() {
    static const QStringList list{
        "Ibadah berjalan dengan baik dan tertib.",
        "Ibadah berjalan lancar, jemaat hadir tepat waktu.",
        "Sound system sempat bermasalah di awal ibadah, selanjutnya lancar.",
        "Kehadiran jemaat berkurang karena hujan deras.",
        "Paduan suara tampil sangat baik, jemaat bersukacita.",
        "Ibadah dimulai terlambat 10 menit.",
        "Proyektor tidak menyala, liturgi dibacakan dari buku.",
        "Ibadah khidmat, persembahan dihitung bersama dua majelis.",
    };
    return list;
}

// Six choir names with no repeats.
const QStringList& choirs() {
    static const QStringList list{"Kantoria Jemaat", "Paduan Suara PKP",    "Paduan Suara PKB",
                                  "Vocal Group GP",  "Paduan Suara Sektor", "Kantoria Anak"};
    return list;
}

// writeSetup indexes this list with (year + offset) modulo its size. Its 13 entries therefore give
// 13 consecutive periods distinct themes, and an empty list would make that modulo divide by zero.
const QStringList& annualThemes() {
    static const QStringList list{
        "Bertumbuh dalam Iman, Berbuah dalam Kasih (Kolose 2:6-7)",
        "Bersatu dalam Kristus, Melayani Sesama (Filipi 2:1-5)",
        "Gereja yang Peduli dan Memberdayakan (Mikha 6:8)",
        "Hidup Baru dalam Pengharapan (Roma 15:13)",
        "Setia Melayani, Tekun Berdoa (Roma 12:11-12)",
        "Menjadi Berkat bagi Kota Kalindra (Yeremia 29:7)",
        "Keluarga Kristen yang Kokoh (Yosua 24:15)",
        "Bersyukur dan Berbagi (1 Tesalonika 5:18)",
        "Diutus untuk Menghadirkan Damai (Matius 5:9)",
        "Berakar, Bertumbuh, Berbuah (Yohanes 15:5)",
        "Melangkah dalam Terang Tuhan (Mazmur 119:105)",
        "Gereja yang Bersaksi dan Melayani (Kisah Para Rasul 1:8)",
        "Dipulihkan untuk Memulihkan (Yesaya 61:1-3)",
    };
    return list;
}

// Four campus names, all in capitals.
const QStringList& campuses() {
    static const QStringList list{"SEKOLAH TINGGI TEOLOGI KALINDRA", "UNIVERSITAS KRISTEN SORAN",
                                  "SEKOLAH TINGGI TEOLOGI MARVOSTA", "INSTITUT TEOLOGI KEPULAUAN RAYA"};
    return list;
}

// Twelve loanable items with no repeats.
const QStringList& loanItems() {
    static const QStringList list{"Kursi Lipat", "Meja Panjang",    "Tenda 4x6",    "Sound System Portable",
                                  "Proyektor",   "Layar Proyektor", "Piring",       "Gelas",
                                  "Taplak Meja", "Keyboard",        "Mic Wireless", "Genset"};
    return list;
}

// Eight purposes with no repeats.
const QStringList& loanPurposes() {
    static const QStringList list{"Ibadah Syukur Ulang Tahun",
                                  "Pesta Pernikahan",
                                  "Acara Duka",
                                  "Ibadah Sektor",
                                  "Natal Sektor",
                                  "Rapat Pengurus PKP",
                                  "Retret Pemuda",
                                  "Ibadah Syukur Rumah Baru"};
    return list;
}

// Baik appears three times and Baik, lengkap once, so four of the six positions begin with Baik.
const QStringList& returnConditions() {
    static const QStringList list{"Baik",          "Baik",           "Baik",
                                  "Baik, lengkap", "1 rusak ringan", "Kotor, sudah dicuci"};
    return list;
}

// Three reasons with no repeats.
const QStringList& endReasons() {
    static const QStringList list{"Pindah tugas ke luar kota", "Mengundurkan diri karena pekerjaan",
                                  "Alasan kesehatan"};
    return list;
}

} // namespace talwen::demo::Words
