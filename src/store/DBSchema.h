#pragma once

#include <array>

// The 32 tables of the database, in the order in which they are created.
// The texts are the file format: the template database is generated from them
// and the layout copies rely on their column order matching the live tables.
namespace DBSchema {

inline constexpr std::array<const char*, 32> createStatements = {
    "CREATE TABLE IF NOT EXISTS TabLog(Id INTEGER PRIMARY KEY,CreateTime TEXT, Sender TEXT, LogValue TEXT, "
    "FileName TEXT);",
    "CREATE TABLE IF NOT EXISTS TabSetting(Item TEXT PRIMARY KEY, NowValue TEXT);",
    "CREATE TABLE IF NOT EXISTS TabCallValue(CallValue TEXT PRIMARY KEY);",
    "CREATE TABLE IF NOT EXISTS TabLanguage(Mode TEXT, Item TEXT, LangValue TEXT);",
    "CREATE TABLE IF NOT EXISTS TabDesk(Code TEXT PRIMARY KEY, Name TEXT, Shortening TEXT, TypeName TEXT, "
    "Area TEXT, DeskStatic TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabDeskType(Code TEXT PRIMARY KEY, Name TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabDeskArea(Code TEXT PRIMARY KEY, Name TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabDeskStatic(Code TEXT PRIMARY KEY, DeskStatic TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabRemark(Code TEXT PRIMARY KEY, RemValue TEXT, Shortening TEXT, RemType "
    "TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabTasteType(Code TEXT PRIMARY KEY, TasteType TEXT, Shortening TEXT, "
    "SingleFlg TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabTaste(Code TEXT PRIMARY KEY, Taste TEXT, Shortening TEXT, TasteType TEXT, "
    "Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabManufactureType(Code TEXT PRIMARY KEY, ManufactureType TEXT, Shortening "
    "TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabManufacture(Code TEXT PRIMARY KEY, Manufacture TEXT, Shortening TEXT, "
    "ItemMMFlg TEXT, ManufactureType TEXT, RelateQtyFlg TEXT, MakeFee TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabRequestType(Code TEXT PRIMARY KEY, RequestType TEXT, Shortening TEXT, "
    "SingleFlg TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabRequest(Code TEXT PRIMARY KEY, Request TEXT, Shortening TEXT, RequestType "
    "TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabAllRemark(Code TEXT PRIMARY KEY, AllRemark TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabServingMode(Code TEXT PRIMARY KEY, SerValue TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabWhys(Code TEXT PRIMARY KEY, WhysValue TEXT, WhysType TEXT, Sortno "
    "INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabTemFees(Code TEXT PRIMARY KEY, TemValue TEXT, TemType TEXT, Price TEXT, "
    "Unit TEXT, MyID TEXT, Shortening TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabType(Code TEXT PRIMARY KEY, Name TEXT, OName TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabSmallType(Code TEXT PRIMARY KEY, Name TEXT, TypeCode TEXT, Sortno "
    "INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabBigType(Code TEXT PRIMARY KEY, Name TEXT, TypeCode TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabPage(Code TEXT PRIMARY KEY, Mode TEXT, Sortno INTEGER, TypeCode TEXT, "
    "ImageName TEXT);",
    "CREATE TABLE IF NOT EXISTS TabFees(Code TEXT PRIMARY KEY, Name TEXT, OName TEXT, Shortening TEXT, Unit "
    "TEXT, Unit2 TEXT, Unit3 TEXT, Unit4 TEXT, Price TEXT, Price2 TEXT, Price3 TEXT, Price4 TEXT, "
    "CorrespondCode2 TEXT, CorrespondCode3 TEXT, CorrespondCode4 TEXT, PluralFlag TEXT, HasImage TEXT, "
    "Change TEXT, Recommend TEXT,Rankings INTEGER, Remark TEXT, Synopsis TEXT, TypeCode TEXT, SmallTypeCode "
    "TEXT, PaketFlag TEXT, PageCode TEXT,  Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabChooseFees(Code INTEGER PRIMARY KEY, FeesCode TEXT, FeesName TEXT, Unit "
    "TEXT, Price TEXT, Amount TEXT, Money TEXT, Quantity TEXT, CorrespondCode TEXT, ServingMode TEXT, Remark "
    "TEXT, Manufacture TEXT, AddMakeFee TEXT, TempMake TEXT, Taste TEXT, TempTaste TEXT, Request TEXT, "
    "TempRequest TEXT, Discount TEXT, TypeCode TEXT, TempFeesFlag TEXT, TempFeesCode TEXT, ChangeFlag TEXT, "
    "HandselFlag TEXT, PaketFlag TEXT, PaketCode Text, LinkPaketCode TEXT, BillName Text, TimeSpot TEXT, "
    "OperationFlag Text);",
    "CREATE TABLE IF NOT EXISTS TabSettingsPage(Code TEXT, Mode TEXT, Sortno INTEGER, TypeCode TEXT, "
    "ImageName TEXT);",
    "CREATE TABLE IF NOT EXISTS TabSettingsFees(Code TEXT, Name TEXT, OName TEXT, Shortening TEXT, Unit "
    "TEXT, Unit2 TEXT, Unit3 TEXT, Unit4 TEXT, Price TEXT, Price2 TEXT, Price3 TEXT, Price4 TEXT, "
    "CorrespondCode2 TEXT, CorrespondCode3 TEXT, CorrespondCode4 TEXT, PluralFlag TEXT, HasImage TEXT, "
    "Change TEXT, Recommend TEXT,Rankings INTEGER, Remark TEXT, Synopsis TEXT, TypeCode TEXT, SmallTypeCode "
    "TEXT, PaketFlag TEXT, PageCode TEXT,  Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabOldFees(Code TEXT, Name TEXT, TypeCode TEXT, PaketFlag TEXT, PageCode "
    "TEXT,  Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabPackageContent(PackageCode TEXT, PackageName TEXT,FeesGroup "
    "TEXT,FeesOrder TEXT,FeesCode TEXT, FeesName TEXT, Amount TEXT, Price TEXT, Unit TEXT, AmountEnable "
    "TEXT, AddFeesEditAmount TEXT, IsChange TEXT, ChangeFeesCode TEXT);",
    "CREATE TABLE IF NOT EXISTS TabPackageSelected(BillId TEXT,PacketId TEXT,PacketAmount TEXT,PacketCode "
    "TEXT, PacketName TEXT,FeesGroup TEXT,FeesOrder TEXT,FeesCode TEXT, FeesName TEXT, Amount TEXT, Price "
    "TEXT,Unit TEXT, AmountEnable TEXT, AddFeesEditAmount TEXT, IsChange TEXT, ChangeFeesCode TEXT);",
    "CREATE TABLE IF NOT EXISTS TabUser(Code TEXT PRIMARY KEY,Name TEXT, Sortno INTEGER);",
    "CREATE TABLE IF NOT EXISTS TabInquireChooseFees(Code INTEGER PRIMARY KEY, FeesCode TEXT, FeesName TEXT, "
    "FeesType TEXT, Unit TEXT, Price TEXT, Amount TEXT, Quantity TEXT, Money TEXT, UpFeesMode TEXT, ProMode "
    "TEXT, AffirmFlag TEXT, Remark TEXT, ColorFlag TEXT, SelectedFlag TEXT, BackFeesAmount TEXT, "
    "BackFeesQuantity TEXT, BackFeesWhy TEXT);",
};

} // namespace DBSchema
