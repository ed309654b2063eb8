// Writes the fuzz targets' seeds: small valid inputs, each made by the
// library itself, into <folder>/<target>/seeds/.
//   fuzz_seeds <folder>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SqlFileKnownRow.h"
#include "dashboard-model/GaugeInfo.h"
#include "engine/ObdiiCanFrameHelper.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiProtocol.h"
#include "engine/database/ObdiiDatabaseSchema.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/logfile/LogFileV4.h"
#include "engine/logfile/LogJournal.h"
#include "foundation/YBlobCodec.h"
#include "foundation/YConfigFile.h"
#include "foundation/YEncodedFile.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YMemoryStream.h"
#include "foundation/YTextCodec.h"
#include "foundation/YTinyXmlDocument.h"
#include "foundation/YXmlFunctions.h"
#include "nivragfex/YGImage.h"
#include "simulator/SimEcu.h"
#include "simulator/SimIsoTp.h"
#include "simulator/SimLineFraming.h"
#include "simulator/SimVehicle.h"
#include "simulator/autotap/SimAutotap.h"
#include "simulator/auxinputs/SimAuxFrames.h"
#include "simulator/auxinputs/SimKsn.h"
#include "simulator/auxinputs/SimTechEdge.h"
#include "simulator/elm327/SimElm327.h"
#include "simulator/t16/SimT16.h"
#include "sql/SqlDatabase.h"
#include "sql/YSqlException.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tarnvik/TarnvikSchema.h"
#include "ui/dashboard-settings/ItemTemplates.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardLayout.h"
#include "ui/dashboards/DashboardMap.h"
#include "ui/dashboards/DashboardTable.h"
#include "ui/parameters/PidScriptFile.h"
#include "ui/performance/CalculatorRules.h"
#include "vector-dashboard/KelvoBrush.h"
#include "vector-dashboard/KelvoLine.h"
#include "vector-dashboard/KelvoObject.h"
#include "vector-dashboard/KelvoPath.h"
#include "vector-dashboard/KelvoPen.h"
#include "vector-dashboard/KelvoPicture.h"
#include "vector-dashboard/KelvoRoundedRectangle.h"
#include "vector-dashboard/KelvoTickMarks.h"
#include "vector-dashboard/KelvoTypes.h"
#include "vector-dashboard/KelvoXml.h"
#include "vector-dashboard/KelvoboardFile.h"
#include "vector-dashboard/Kelvoboard.h"
#include "foundation/YXmlFunctions.h"
#include "tests/support/ImageBytes.h"
#include "tests/support/WavBytes.h"
#include "tests/vector-dashboard/KelvoEveryType.h"
#include "ui/diagnostics/AlertsListXml.h"
#include "ui/performance/DragStripRunFile.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// Set once by main before the first seed function runs. Write and the temporary dashboard file
// build their paths from it.
std::string folder;

// Ends the run at the first failure with status 1; seeds already written stay. std::exit does not
// unwind the stack, so local objects are not destroyed and temporary files of the failing function
// can remain. Callers rely on it not returning: ProtocolRow has no return after it, and others go
// on to use the pointer they just tested.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_seeds: %s\n", what.c_str());
  std::exit(1);
}

// Replaces a seed of the same name. The two mkdir results are ignored because the directories
// normally exist on a second run; if one could not be made, the fopen below fails and reports it.
// The top folder itself is not created here and must exist.
void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
  const std::string dir = folder + "/" + target + "/seeds";
  ::mkdir((folder + "/" + target).c_str(), 0755);
  ::mkdir(dir.c_str(), 0755);
  FILE* file = std::fopen((dir + "/" + name).c_str(), "wb");
  // The tests run left to right, so nothing is written to a null file. The result of fclose counts
  // too, because buffered bytes may reach the disk only then and a full disk would show up there.
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
    Fail("cannot write " + dir + "/" + name);
}

// Stops at the first zero byte, so it suits text only. Seeds with zero bytes inside are built from
// byte lists or from a pointer and a length.
Bytes Text(const char* text) { return Bytes(text, text + std::strlen(text)); }

// The first argument is taken by value, so the caller's bytes stay as they were and a result must
// be assigned back to grow a seed, as in can = Append(can, ...).
Bytes Append(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// 52 bytes: markup characters that XML must escape and, at the end, one letter of two UTF-8 bytes.
// The codecs, the XML blob and the stored log of the vehicle database share it.
const Bytes kSample = Text("Coolant 92 C, RPM 1500, VIN 1VXDRAL0000000001 <&> \xC3\xA9");

void BlobSeeds() {
  // Each codec listed gets a seed of its own. A codec left out of this list has no seed, so add
  // new ones here.
  const YCodecId codecs[] = {
      YCODEC_COPY, YCODEC_COPY_1, YCODEC_SCRAMBLE_B, YCODEC_BZIP2, YCODEC_IDEA, YCODEC_ZLIB, YCODEC_SCRAMBLE_A,
      YCODEC_HEX, YCODEC_BASE32, YCODEC_BASE64, YCODEC_BZIP2_SCRAMBLE_B_IDEA, YCODEC_ZLIB_SCRAMBLE_B_IDEA,
      YCODEC_BZIP2_SCRAMBLE_A_IDEA, YCODEC_ZLIB_SCRAMBLE_A_IDEA, YCODEC_ZLIB_BASE64};
  for (YCodecId codec : codecs) {
    uint8_t* encoded = nullptr;
    size_t size = 0;
    // The encoder allocates the buffer and sets its size. The buffer belongs to this loop until
    // YFreeBlob below, and Write has finished with a copy of the bytes by then.
    if (YEncodeBlob(kSample.data(), kSample.size(), &encoded, &size, codec) != YSTATUS_SUCCESS) Fail("blob");
    // The codec number goes in twice: as the seed's first byte, before the encoded bytes, and at
    // the end of the file name, which keeps the names distinct.
    Write("blob", "codec-" + std::to_string(codec), Append({codec}, Bytes(encoded, encoded + size)));
    YFreeBlob(encoded);
  }
}

void TextCodecSeeds() {
  // The buffer gets the size the library computes for hex, and is then cut to the length the
  // encoder returns. The other two encodings below keep their computed size as it is.
  std::string text(YHexEncodedSize(kSample.size()), '\0');
  text.resize(YHexEncode(kSample.data(), kSample.size(), &text[0]));
  // The first byte numbers the encoding: 0 hex, 1 base32, 2 base64. The encoded text follows
  // without a closing zero.
  Write("text_codec", "hex", Append({0}, Bytes(text.begin(), text.end())));
  // assign refills the whole string at the new size, so nothing of the previous encoding is left
  // in it.
  text.assign(YBase32EncodedSize(kSample.size()), '\0');
  YBase32Encode(kSample.data(), kSample.size(), &text[0]);
  Write("text_codec", "base32", Append({1}, Bytes(text.begin(), text.end())));
  text.assign(YBase64EncodedSize(kSample.size()), '\0');
  YBase64Encode(kSample.data(), kSample.size(), &text[0]);
  Write("text_codec", "base64", Append({2}, Bytes(text.begin(), text.end())));
}

// Copies the bytes out, so the result stays valid after the stream is gone. The size comes from
// the stream and not from a closing zero, since encoded files hold zero bytes.
Bytes MemoryContents(YMemoryStream& stream) {
  int64_t size = 0;
  stream.GetSize(size);
  const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
  return Bytes(data, data + size);
}

Bytes EncodedFile(const Bytes& bytes, YCodecId codec) {
  YMemoryStream file;
  YEncodedStream writer;
  int64_t count = 0;
  // The chain stops at the first step that fails. Close belongs to it: the memory file is read
  // only after the encoder has been closed successfully, when nothing more can be waiting to be
  // written. The file is declared before the encoder and so outlives it.
  if (file.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) != YSTATUS_SUCCESS ||
      writer.Attach(&file, false, false, codec) != YSTATUS_SUCCESS ||
      writer.Write(bytes.data(), int64_t(bytes.size()), count) != YSTATUS_SUCCESS || writer.Close() != YSTATUS_SUCCESS)
    Fail("encoded stream");
  return MemoryContents(file);
}

void EncodedStreamSeeds() {
  Write("encoded_stream", "default", EncodedFile(kSample, YCODEC_DEFAULT));
  Write("encoded_stream", "copy", EncodedFile(kSample, YCODEC_COPY));
  Write("encoded_stream", "bzip2", EncodedFile(kSample, YCODEC_BZIP2));
  // Two full blocks and a part of a third.
  Bytes large;
  while (large.size() < 2 * YENCODED_BLOCK_SIZE + 100) large.insert(large.end(), kSample.begin(), kSample.end());
  // The loop adds whole samples until the size is at least two blocks and 100 bytes. A sample has
  // 52 bytes, so it overshoots by at most 51.
  Write("encoded_stream", "three-blocks", EncodedFile(large, YCODEC_ZLIB));
}

// A document with the kinds of content the program's files hold.
void FillDocument(YXmlDocument& document) {
  // Starts an empty document, so the function can fill one that was used before. The root has to
  // be created before the nodes hung below it.
  document.CreateNew();
  YXmlNode root = document.CreateRoot("Vehicle");
  document.SetAttributeText(root, "version", "3");
  YXmlNode owner = document.AddChild(root, "Owner");
  // The name mixes a two-byte UTF-8 letter with an ampersand and angle brackets, so saving has to
  // escape some characters and leave others.
  document.SetChildText(owner, "Name", "Zo\xC3\xAB & <Sons>");
  document.SetChildInt32(owner, "Mileage", -42);
  // 2^64 - 1, the largest value of the type, which a signed 64-bit number cannot hold. With the
  // negative mileage above it covers both ends of the integer texts.
  document.SetChildUint64(owner, "Serial", 18446744073709551615ull);
  document.SetChildDouble(owner, "Ratio", 3.25);
  document.SetChildBool(owner, "Fleet", true);
  YXmlNode pid = document.AddChild(root, "Pid");
  document.SetAttributeUint8(pid, "id", 12);
  document.SetAttributeText(pid, "name", "Engine \"RPM\"");
  document.WriteBlob(root, "Data", kSample.data(), kSample.size());
}

// Each call fills a new document, so the three encodings hold the same content and differ only in
// how the stream was saved.
Bytes SavedDocument(int32_t encoding) {
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  FillDocument(document);
  YMemoryStream file;
  if (file.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) != YSTATUS_SUCCESS ||
      !document.SaveStream(&file, encoding))
    Fail("xml");
  return MemoryContents(file);
}

void XmlSeeds() {
  // The three targets get the same three files. They are written through YTinyXmlDocument
  // whichever target reads them, so a reader is also tried on files it did not write itself.
  for (const char* target : {"xml_tiny", "xml_pugi", "xml_flat"}) {
    Write(target, "plain.xml", SavedDocument(YXML_SAVE_PLAIN));
    Write(target, "zlib.xml", SavedDocument(YXML_SAVE_ZLIB));
    Write(target, "enciphered.xml", SavedDocument(YXML_SAVE_ENCIPHERED));
  }
}

Bytes ReadFile(const std::string& path) {
  Bytes bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) Fail("cannot read " + path);
  // The character is kept in an int: in a narrower type the byte 0xFF could not be told from EOF,
  // and a binary file would end early there.
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(uint8_t(c));
  std::fclose(file);
  return bytes;
}

void SettingsSeeds() {
  // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the six
  // X's.
  char home[] = "/tmp/vexdral-fuzz-seeds-XXXXXX";
  if (!::mkdtemp(home)) Fail("mkdtemp");
  ::setenv("HOME", home, 1);
  ::setenv("XDG_CONFIG_HOME", home, 1);
  // Created only after HOME and XDG_CONFIG_HOME point at the new directory, so that saving does
  // not touch the settings of the user who runs the program. The two variables are not put back
  // and stay changed for the seed functions that run later.
  YConfigFile config;
  config.Reset("Settings");
  config.WriteString("Interface", "Port", "ttyUSB0");
  config.WriteUint32("Interface", "Baud", 38400);
  config.WriteBool("Interface", "AutoConnect", true);
  config.WriteDouble("Display", "Scale", 1.5);
  config.WriteInt8("Display", "Offset", -3);
  config.WriteString("Display", "Title", "Gauges & <Graphs>");
  if (!config.Save("seed.ini")) Fail("settings");
  // The path is copied into a std::string at once, since the object GetPath returns is gone at the
  // end of the statement. The same path is used below to remove the file.
  const std::string path = YConfigFile::GetPath("seed.ini").c_str();
  Write("settings", "saved.ini", ReadFile(path));
  YString text;
  // The same settings once more as plain text, taken from the document behind the configuration,
  // so the target starts with both the saved form and readable XML.
  config.GetDocument()->SaveString(text);
  Write("settings", "plain.ini", Bytes(text.c_str(), text.c_str() + text.Length()));
  ::unlink(path.c_str());
  ::rmdir((std::string(home) + "/vexdral").c_str());
  ::rmdir(home);
}

// One CAN frame in the joiner target's form: length, identifier, data.
Bytes CanFrame(const SimFrame& frame) {
  // The length counts the two identifier bytes as well as the data: a frame of 8 bytes from 0x7E8
  // becomes 10, 0x07, 0xE8 and the 8 bytes. Only 16 bits of the identifier are kept, which is
  // enough for 11-bit identifiers.
  Bytes bytes = {uint8_t(frame.bytes.size() + 2), uint8_t(frame.id >> 8), uint8_t(frame.id)};
  return Append(bytes, frame.bytes);
}

// A short recording: number and text values, PID descriptions, a bookmark
// with its note, a pause frame and extra information.
void RecordLog(LogFile& log) {
  // Works through the base class, so the same recording can be saved by each file version and the
  // seeds differ in format, not in content.
  log.SetVin("1VXDRAL0000000001");
  log.SetComment("Cold start & <idle>");
  log.SetExtraInfoString("Vehicle", "Demo \xC3\xA9");
  LogPidInfo rpm;
  rpm.uniqueId = "SAE.RPM";
  rpm.dataId = "0C";
  rpm.name = "Engine RPM";
  rpm.englishUnits = rpm.metricUnits = "rpm";
  rpm.englishPrecision = rpm.metricPrecision = 0;
  // Only the RPM value gets a description in the list. The fuel system text recorded below has
  // none, so the files also hold values of a PID that is not described.
  log.GetPidInfoList().Set(rpm.uniqueId, rpm);
  for (uint32_t i = 0; i < 3; ++i) {
    // The frames start 250 ms apart at an absolute time, while the values inside carry times
    // counted from the start: 0, 250 and 500 for the number, 20, 270 and 520 for the text.
    log.BeginFrame(1700000000000ull + i * 250);
    PidValue number;
    number.uniqueId = "SAE.RPM";
    number.dataId = "0C";
    number.valueType = PID_VALUE_TYPE_NUMBER;
    // Gives 800, 850 and 900 over the three frames, the same in both unit systems.
    number.metricValue = number.englishValue = 800 + i * 50;
    number.timeStamp = i * 250;
    log.AddFrameValue(number);
    PidValue text;
    text.uniqueId = "SAE.FUELSYS";
    text.dataId = "03";
    text.valueType = PID_VALUE_TYPE_TEXT;
    // The text stays the same for two frames and changes in the third, so a file holds both a
    // repeated and a changed text.
    text.metricText = text.englishText = i < 2 ? "Open loop" : "Closed loop";
    text.timeStamp = i * 250 + 20;
    log.AddFrameValue(text);
    // The mark is set while the third frame is still open, between BeginFrame and EndFrame.
    if (i == 2) log.MarkPauseFrame();
    if (!log.EndFrame()) Fail("log frame");
  }
  // The bookmark and its note are added after recording, since they refer to frame 1, which must
  // already be in the store.
  log.GetFrameStore().OrFlags(1, LOG_FRAME_BOOKMARK);
  log.GetFrameStore().SetNote(1, "Hill");
}

// Writes into memory and returns the file's bytes. A null password saves the log without one. The
// same log object can be saved again, as LogSeeds does with different passwords.
Bytes SavedLog(LogFile& log, const char* password) {
  YMemoryStream file;
  if (file.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) != YSTATUS_SUCCESS ||
      log.Write(&file, password, nullptr, nullptr) != LOGFILE_SUCCESS)
    Fail("log");
  return MemoryContents(file);
}

// The bytes an encoded file holds, as the library decodes them: the readers
// take them plain too, and the fuzzer reaches their layout directly.
Bytes Decoded(const Bytes& encoded) {
  YMemoryStream file;
  if (file.OpenBuffer(encoded.data(), int64_t(encoded.size())) != YSTATUS_SUCCESS) Fail("decode");
  // The wrapper reads through the memory file, so the file must outlive it; the delete below comes
  // first for that reason.
  YStream* decoder = YWrapDecodedStream(&file, false, nullptr);
  // Getting the same stream back would mean that nothing was there to decode. It has to stop here:
  // the seed would not be the decoded layout, and the delete below would be applied to an object
  // on the stack.
  if (!decoder || decoder == &file) Fail("decode");
  Bytes bytes;
  uint8_t piece[4096];
  // Reads pieces of up to 4096 bytes and appends only the count each read reports. The loop ends
  // at the first read that fails or brings nothing.
  for (int64_t count = 0; decoder->Read(piece, sizeof piece, count) == YSTATUS_SUCCESS && count > 0;) {
    bytes.insert(bytes.end(), piece, piece + count);
  }
  delete decoder;
  return bytes;
}

// A recording's journal as the program leaves it when it is killed: the
// header and frames, then one of each later change; and the same torn in
// its last record.
void LogJournalSeeds() {
  char path[] = "/tmp/fuzz_seeds_journalXXXXXX";
  // Creates the file under a unique name. The descriptor is not needed and is closed at once,
  // because the journal writer opens the file by its path.
  const int fd = ::mkstemp(path);
  if (fd < 0) Fail("journal file");
  ::close(fd);
  LogFileV4 log;
  RecordLog(log);
  Bytes bytes;
  {
    // The file is read back inside this block, while the writer is still open. After the block the
    // writer's destructor has run, and the bytes would no longer be those of a program that was
    // stopped midway.
    LogJournalWriter journal;
    // The log already holds its frames, so starting the journal covers them, and the calls below
    // add one record for each kind of change made afterwards.
    if (!journal.Start(path, log)) Fail("journal");
    journal.AppendStartTime(1700000000000ull);
    journal.AppendFlags(1, LOG_FRAME_BOOKMARK);
    journal.AppendNote(1, "Hill");
    LogPidInfo info;
    log.GetPidInfoList().Get("SAE.RPM", info);
    journal.AppendPidInfo(info);
    journal.AppendComment("Cold start");
    journal.AppendVin("1VXDRAL0000000001");
    journal.AppendExtraInfo("vehicle_make", "Honda");
    // The file is read through a second handle below, so whatever the writer still holds in memory
    // must reach the file first.
    journal.Flush();
    FILE* in = std::fopen(path, "rb");
    if (!in) Fail("journal read");
    uint8_t piece[4096];
    for (size_t n; (n = std::fread(piece, 1, sizeof piece, in)) > 0;) bytes.insert(bytes.end(), piece, piece + n);
    std::fclose(in);
  }
  ::unlink(path);
  Write("log_journal", "recording", bytes);
  // Three bytes less, so the last record, the extra information, lacks its end while the records
  // before it stay whole.
  Write("log_journal", "torn", Bytes(bytes.begin(), bytes.end() - 3));
}

void LogSeeds() {
  // A log without frames or texts, the smallest file the writer produces.
  LogFileV4 empty;
  Write("logfile", "empty", SavedLog(empty, nullptr));
  LogFileV4 v4;
  RecordLog(v4);
  Write("logfile", "v4", SavedLog(v4, nullptr));
  // The same recording saved again and decoded, so mutations change the log's own layout instead
  // of mostly breaking the encoding around it.
  Write("logfile", "v4-plain", Decoded(SavedLog(v4, nullptr)));
  Write("logfile", "password", SavedLog(v4, "secret"));
  // The two older versions are written only in their decoded form; the current version and the XML
  // form get the encoded file as well.
  LogFileV3 v3;
  RecordLog(v3);
  Write("logfile", "v3-plain", Decoded(SavedLog(v3, nullptr)));
  LogFileV2 v2;
  RecordLog(v2);
  Write("logfile", "v2-plain", Decoded(SavedLog(v2, nullptr)));
  LogFileXml xml;
  RecordLog(xml);
  Write("logfile", "xml", SavedLog(xml, nullptr));
  Write("logfile", "xml-plain", Decoded(SavedLog(xml, nullptr)));
}

// Images as WriteXml stores them, under the root of a saved document.
Bytes SavedImage(int width, int height) {
  YGImage image(width, height, YG_PIXEL_FORMAT_ARGB);
  // A missing pixel buffer means the image could not be made; without the test the loop below
  // would write through a null pointer.
  if (!image.GetPixels()) Fail("image");
  // Fills the buffer with a fixed pattern cut to a byte: it starts 0, 37, 74, 111, and byte 10 is
  // 370 + 2 = 372, stored as 116. A fixed pattern keeps the seeds the same from run to run.
  for (size_t i = 0; i < image.GetByteCount(); ++i) image.GetPixels()[i] = uint8_t(i * 37 + i / 5);
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  document.CreateNew();
  // The image writes itself as the child "image" of the root, the place a stored gauge picture
  // would have in a document.
  image.WriteXml(document.CreateRoot("gauge"), "image");
  YMemoryStream file;
  if (file.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) != YSTATUS_SUCCESS ||
      !document.SaveStream(&file, YXML_SAVE_PLAIN))
    Fail("image document");
  return MemoryContents(file);
}

void ImageSeeds() {
  Write("image_xml", "pixel.xml", SavedImage(1, 1));
  Write("image_xml", "small.xml", SavedImage(5, 3));
}

// Vector dashboard properties as objects write them: the default pen and
// brush, and a dashed pen, a gradient brush with a picture and the lists.
void KelvoSeeds() {
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  document.CreateNew();
  YXmlNode root = document.CreateRoot("properties");
  // Objects straight from their constructors, so this seed holds exactly the default properties.
  KelvoPen().WriteXml(root, "pen");
  KelvoBrush().WriteXml(root, "brush");
  YString text;
  if (!document.SaveString(text)) Fail("kelvo defaults");
  Write("kelvo_xml", "defaults.xml", Text(text.c_str()));

  // The document is emptied and used again. The old root node belongs to the previous content,
  // which is why root is assigned anew in the next line before anything is written.
  document.CreateNew();
  root = document.CreateRoot("properties");
  KelvoPen pen;
  YArrayFloat64 dashes;
  dashes.Add(2);
  dashes.Add(0.5);
  YArrayFloat64 gaps;
  gaps.Add(1);
  // Two dash lengths, 2 and 0.5, against a single gap, so the two lists in the file differ in
  // length.
  pen.SetDashes(dashes, gaps);
  pen.SetCap(KelvoPen::kCapRound);
  pen.WriteXml(root, "pen");
  KelvoBrush brush;
  brush.SetStyle(KelvoBrush::kStyleImagePattern);
  // The gradient style is set although the brush style is the image pattern, so the file carries
  // settings for both kinds in one brush.
  brush.SetGradientStyle(KelvoBrush::kGradientLinear);
  YGImage picture(2, 2, YG_PIXEL_FORMAT_ARGB);
  if (!picture.GetPixels()) Fail("kelvo picture");
  for (size_t i = 0; i < picture.GetByteCount(); ++i) picture.GetPixels()[i] = uint8_t(i * 53);
  brush.SetImagePattern(picture);
  brush.SetImageRotation(30);
  brush.WriteXml(root, "brush");
  wxArrayYGPoint points;
  points.Add(YGPoint(1.5, 2));
  points.Add(YGPoint(-3, 4.25));
  KelvoXmlWritePointList(root, "points", points);
  KelvoPathStructArray path;
  KelvoPathStruct item;
  item.type = kKelvoPathCurveTo;
  // Gives the curve its three points: (0, 0), (1, 2) and (2, 4). KelvoObjectSeeds uses a curve
  // with a single point for the opposite case.
  for (int i = 0; i < 3; ++i) item.points.Add(YGPoint(i, i * 2));
  path.Add(item);
  KelvoXmlWritePathItems(root, "path", path);
  YArrayUint32 numbers;
  numbers.Add(7);
  KelvoXmlWriteUint32List(root, "numbers", numbers);
  // The dash lengths serve again as the list of doubles; only the element's name differs.
  KelvoXmlWriteDoubleList(root, "doubles", dashes);
  if (!document.SaveString(text)) Fail("kelvo properties");
  Write("kelvo_xml", "properties.xml", Text(text.c_str()));
}

// Dashboard files saved by the library, compressed as the program saves
// them and as plain text: every type with every key, and a new dashboard
// with a password.
void VgzFileSeeds() {
  // The board is handed over by the function that makes it, and the unique_ptr deletes it after
  // the loop, which uses only a plain pointer to it.
  std::unique_ptr<Kelvoboard> every(kelvotest::EveryTypeBoard());
  Kelvoboard fresh;
  if (!fresh.SetOpenPassword("seed")) Fail("vgz password");
  // Save needs a real file. It is kept in the output folder, outside the seeds directories, and
  // removed after each board has been read back.
  const std::string temporary = folder + "/vgz-seed.tmp";
  for (const auto& [name, board] : {std::pair<std::string, const Kelvoboard*>{"every-type", every.get()},
                                    std::pair<std::string, const Kelvoboard*>{"password", &fresh}}) {
    // Save reports success with 0, while YXmlSaveString below reports it with 1. The two tests
    // look opposite for that reason.
    if (KelvoboardFile().Save(temporary.c_str(), board) != 0) Fail("vgz " + name);
    FILE* file = std::fopen(temporary.c_str(), "rb");
    Bytes bytes;
    for (int c; file && (c = std::fgetc(file)) != EOF;) bytes.push_back(uint8_t(c));
    // When the file did not open, the reading loop above was skipped and this test reports it.
    // Otherwise the file is closed here as part of the same test.
    if (!file || std::fclose(file) != 0) Fail("vgz read " + name);
    std::remove(temporary.c_str());
    Write("vgz_file", name + ".vgz", bytes);
    // The second form bypasses the compression: the board is written below a root made by hand and
    // saved as text. The document belongs to this loop and is freed once the text has been taken.
    YTinyXmlDocument* document = YXmlNewDocument();
    KelvoboardFile().WriteBoard(YXmlCreateRootElement(document, "qmk_kelvo_tree"), board);
    YString text;
    if (YXmlSaveString(text, document) != 1) Fail("vgz text " + name);
    YXmlFreeDocument(document);
    Write("vgz_file", name + ".xml", Text(text.c_str()));
  }
}

std::string ObjectProperties(const KelvoObject& object) {
  YTinyXmlDocument document(YXML_TEXT_UTF8);
  document.CreateNew();
  object.WriteXml(document.CreateRoot("properties"));
  YString text;
  if (!document.SaveString(text)) Fail("kelvo object");
  // The characters are copied into the returned string before the local text is destroyed.
  return text.c_str();
}

// The properties of every object type: its defaults, and its geometry
// stretched and moved; besides, a rounded rectangle with a uniform radius, a
// line of three widths cut into dashes, and a path with items that are not
// drawn (an unknown type, a curve-to of one point).
void KelvoObjectSeeds() {
  uint32_t count = 0;
  const KelvoTypeInfo* types = KelvoTypeTable(count);
  cairo_matrix_t stretch;
  // Cairo takes the matrix as xx, yx, xy, yy, x0, y0, so x becomes 2x + 10 and y becomes 0.5y + 5:
  // the point (20, 10) moves to (50, 10).
  cairo_matrix_init(&stretch, 2, 0, 0, 0.5, 10, 5);
  for (uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<KelvoObject> object(types[i].create());
    // The type's code names the seeds, so they keep their names when entries of the table change
    // places.
    const std::string name = std::to_string(types[i].code);
    Write("kelvo_object", name + ".xml", Text(ObjectProperties(*object).c_str()));
    // The default properties are written before this call because the transform changes the object
    // itself. The two numbers repeat the matrix's scale factors, 2 across and 0.5 down, and must
    // agree with it.
    object->ApplyTransform(stretch, 2, 0.5);
    Write("kelvo_object", name + "-stretched.xml", Text(ObjectProperties(*object).c_str()));
  }
  KelvoRoundedRectangle uniform;
  uniform.SetUniformRadius(true);
  uniform.SetRadius(8);
  Write("kelvo_object", "uniform-radius.xml", Text(ObjectProperties(uniform).c_str()));

  KelvoLine dashed;
  YArrayFloat64 widths;
  // Three different widths, out of order, so a reader cannot take the list as rising.
  for (double width : {0.5, 2.0, 1.0}) widths.Add(width);
  YArrayFloat64 dashes;
  dashes.Add(6);
  YArrayFloat64 gaps;
  gaps.Add(2.5);
  dashed.SetWidths(widths);
  dashed.SetDashes(dashes, gaps);
  Write("kelvo_object", "dashed-line.xml", Text(ObjectProperties(dashed).c_str()));

  KelvoPath path;
  // A copy of the items a new path starts with. The two odd items are added after them, and
  // nothing changes in the path until SetItems puts the copy back.
  KelvoPathStructArray items = path.GetItems();
  KelvoPathStruct unknown;
  unknown.type = 9;
  unknown.points.Add(YGPoint(3, 4));
  items.Add(unknown);
  KelvoPathStruct shortCurve;
  shortCurve.type = kKelvoPathCurveTo;
  shortCurve.points.Add(YGPoint(60, 10));
  items.Add(shortCurve);
  path.SetItems(items);
  Write("kelvo_object", "path-items-not-drawn.xml", Text(ObjectProperties(path).c_str()));

  KelvoPicture picture;
  YGImage pixels(2, 2, YG_PIXEL_FORMAT_ARGB);
  if (!pixels.GetPixels()) Fail("kelvo picture object");
  for (size_t i = 0; i < pixels.GetByteCount(); ++i) pixels.GetPixels()[i] = uint8_t(i * 37);
  picture.SetImage(pixels);
  Write("kelvo_object", "picture-with-image.xml", Text(ObjectProperties(picture).c_str()));

  KelvoTickMarks ticks;
  KelvoTickScale scale;
  scale.type = kKelvoTicksStraight;
  // The scale skips the values 0 and 20, which gives the list of skipped values two entries
  // instead of none.
  scale.skip.Add(0);
  scale.skip.Add(20);
  ticks.SetScale(scale);
  Write("kelvo_object", "tick-marks-skipping.xml", Text(ObjectProperties(ticks).c_str()));
}

void CanJoinSeeds() {
  // The VIN answer: a first frame and its consecutive frames.
  SimVehicle vehicle;
  // The request is sent at time 0 to the functional identifier, so any ECU of the simulated
  // vehicle may answer.
  vehicle.Transmit(SimIsoTpSingleFrame(SIM_CAN_FUNCTIONAL_ID, {0x09, 0x02}), 0);
  // Both seeds start with one byte of 0 before their frames, which is why the lists are not empty
  // here.
  Bytes vin = {0};
  Bytes current = {0};
  SimFrame frame;
  // Steps a simulated clock by 10 up to 2000. The inner loop takes every frame due at that moment,
  // so the frames land in the seed in the order the vehicle sends them.
  for (int64_t now = 0; now < 2000; now += 10) {
    while (vehicle.Receive(now, frame)) {
      vin = Append(vin, CanFrame(frame));
      // In ISO-TP a high half byte of 1 marks a first frame, whose sender waits for flow control
      // before it goes on. The reply goes to the request identifier, 8 below the answer's: 0x7E8 -
      // 8 is 0x7E0. Block size 0 and separation time 0 let the rest come without another stop.
      // Without this reply the seed would hold no consecutive frames.
      if ((frame.bytes[0] >> 4) == 1) vehicle.Transmit(SimIsoTpFlowControl(frame.id - 8, SIM_FC_CONTINUE, 0, 0), now);
    }
  }
  Write("can_join", "vin", vin);
  // Sent at 3000, after the loop above has ended at 2000, so time keeps moving forward and the VIN
  // frames are already out of the way. By 4000 the answers are due and are read in one go.
  vehicle.Transmit(SimIsoTpSingleFrame(SIM_CAN_FUNCTIONAL_ID, {0x01, 0x0C}), 3000);
  while (vehicle.Receive(4000, frame)) current = Append(current, CanFrame(frame));
  Write("can_join", "single-frames", current);
}

// One message in the matching target's form: protocol row, header, data.
Bytes MatchMessage(uint8_t row, const ObdiiMessage& message) {
  // The header's length takes one byte and the data's length two, high byte first, so the message
  // 01 0C is stored as 00 02 01 0C after the header bytes.
  Bytes bytes = {row, uint8_t(message.GetHeaderByteCount())};
  bytes.insert(bytes.end(), message.GetHeaderBytes(), message.GetHeaderBytes() + message.GetHeaderByteCount());
  const uint16_t count = uint16_t(message.GetDataByteCount());
  bytes.push_back(uint8_t(count >> 8));
  bytes.push_back(uint8_t(count));
  bytes.insert(bytes.end(), message.GetDataBytes(), message.GetDataBytes() + count);
  return bytes;
}

// Looks the row up in the library's own table, so the seeds stay right when rows move. They have
// to be written anew then, since the number stored in them is the position.
uint8_t ProtocolRow(ObdiiProtocol id) {
  size_t count = 0;
  const ObdiiProtocolEntry* table = ObdiiGetProtocolTable(&count);
  for (size_t i = 0; i < count; ++i)
    if (table[i].id == id) return uint8_t(i);
  Fail("protocol row");
}

void MessageMatchSeeds() {
  struct Case {
    const char* name;
    ObdiiProtocol protocol;
    SimBus bus;
    Bytes request;
  };
  // One case for each framing: CAN, J1850 and ISO 9141. The protocol and the simulated bus in a
  // row must describe the same line, because the first sets up the messages and the second decides
  // how the ECU answers.
  const Case cases[] = {
      {"can-rpm", OBDII_PROTOCOL_ISO15765_11BIT_500, SimBus::Can11Bit500, {0x01, 0x0C}},
      {"j1850-vin", OBDII_PROTOCOL_J1850VPW, SimBus::J1850Vpw, {0x09, 0x02}},
      {"kline-codes", OBDII_PROTOCOL_ISO9141_NO_INIT, SimBus::Iso9141, {0x03}},
  };
  const SimDriveCycle cycle(1, 20);
  for (const Case& c : cases) {
    // A new ECU for each case, so no state passes from one request to the next. The drive cycle is
    // shared and the time is fixed, which keeps the answers equal between runs.
    SimEcu ecu(SimEngineEcuProfile(), c.bus, cycle);
    const std::vector<Bytes> answers = ecu.Handle(c.request, true, 5000);
    // The response below is made from the first answer, so an empty list has to stop here.
    if (answers.empty()) Fail("no answer");
    ObdiiMessage request;
    request.SetMessageType(OBDII_MESSAGE_FUNCTIONAL);
    request.SetProtocol(c.protocol);
    // The message type and the protocol are set first, so the header is made for a functional
    // request on this protocol. The response below gets no header bytes and is written with
    // whatever count a new message has.
    request.GenerateRequestMessageHeaderBytes(c.protocol);
    request.SetDataBytes(uint32_t(c.request.size()), c.request.data());
    ObdiiMessage response;
    response.SetProtocol(c.protocol);
    response.SetDataBytes(uint32_t(answers[0].size()), answers[0].data());
    const uint8_t row = ProtocolRow(c.protocol);
    // Then a field: byte 2 from its top bit, 16 bits, time base 0.
    const Bytes field = {0, 2, 7, 16, 0, 0, 0, 0};
    Write("message_match", c.name, Append(Append(MatchMessage(row, request), MatchMessage(row, response)), field));
  }
}

void DiagnosticAnswerSeeds() {
  // Item length, text flag, then messages: ECU, length, data bytes.
  Write("diagnostic_answers", "codes", {17, 1, 0, 7, 0x43, 0x01, 0x33, 0x00, 0x00, 0x00, 0x00, 1, 6, 0x43, 0x02, 0x01,
                                        0x33, 0xC1, 0x55});
  // One message from ECU 0 with 10 data bytes, this time with the text flag at 0.
  Write("diagnostic_answers", "mode06", {4, 0, 0, 10, 0x46, 0x01, 0x01, 0x0A, 0x1F, 0x40, 0x00, 0x00, 0xFF, 0xFF});
  // Five messages of 7 bytes each. The first carries three zero bytes and one character, the four
  // added by the loop carry four characters each, so 1 + 4 * 4 makes the 17 characters of a VIN.
  Bytes vin = {20, 1, 0, 7, 0x49, 0x02, 0x01, 0x00, 0x00, 0x00, '1'};
  for (uint8_t n = 2; n <= 5; ++n) vin = Append(vin, {0, 7, 0x49, 0x02, n, 'A', 'B', 'C', 'D'});
  Write("diagnostic_answers", "vin", vin);
}

void SimRequestSeeds() {
  // CAN: Mode $01 PID $0C to everyone, time passes, the VIN from the engine
  // ECU with the tester's flow control, time passes.
  Bytes can = {0};
  can = Append(can, {0x00, 8, 0x02, 0x01, 0x0C, 0x55, 0x55, 0x55, 0x55, 0x55});
  // The two bytes after 0x02 are the time that passes, high byte first: 0x0064 is 100 here, and
  // 0x0100 at the end is 256.
  can = Append(can, {0x02, 0x00, 0x64});
  can = Append(can, {0x04, 8, 0x02, 0x09, 0x02, 0x55, 0x55, 0x55, 0x55, 0x55});
  can = Append(can, {0x12, 0x00, 0x00});
  // An ISO-TP flow control frame: 0x30 says continue, and the two zeros ask for no further stops
  // and no pause between frames. The engine ECU needs it before it can send the rest of the VIN.
  can = Append(can, {0x04, 8, 0x30, 0x00, 0x00, 0x55, 0x55, 0x55, 0x55, 0x55});
  can = Append(can, {0x02, 0x01, 0x00});
  Write("sim_requests", "can", can);
  const uint8_t functional[3] = {SIM_HEADER_FUNCTIONAL_REQUEST, SIM_HEADER_FUNCTIONAL_TARGET, SIM_TESTER_ADDRESS};
  const SimBus lines[] = {SimBus::J1850Vpw, SimBus::Iso9141};
  // The bus number is the seed's first byte, after 0 for CAN above. The list has no entry for CAN,
  // hence lines[bus - 1]: 1 is J1850 and 2 is ISO 9141.
  for (uint8_t bus = 1; bus <= 2; ++bus) {
    Bytes seed = {bus};
    for (const Bytes& request : {Bytes{0x01, 0x00}, Bytes{0x03}, Bytes{0x09, 0x02}}) {
      const Bytes frame = SimLineFrame(lines[bus - 1], functional, request);
      // Each request is stored as the operation 0x00, the size of the complete line frame, and the
      // frame itself. The size must come from the built frame, which is longer than the request by
      // what the framing adds.
      seed = Append(seed, {0x00, uint8_t(frame.size())});
      seed = Append(seed, frame);
      // Lets 200 pass after each request (0x00C8), so its answers can come before the next one is
      // sent.
      seed = Append(seed, {0x02, 0x00, 0xC8});
    }
    Write("sim_requests", bus == 1 ? "j1850" : "kline", seed);
  }
}

// Pass-thru channels: an ISO 15765 channel with a flow control filter that
// writes a request and joins a three-frame answer; a J1850 channel with a
// pass filter and a checked answer; and configuration texts.
Bytes PassThruMessageField(const Bytes& data, uint32_t txFlags = 0) {
  // Must match what Message in the channel target reads: a byte whose low bit 0 keeps the
  // channel's protocol, four bytes of flags, two of size, the data. The target takes a small size
  // modulo 16, so the data may have at most 15 bytes; with 17 it would read 1 and take the other
  // 16 for operations.
  Bytes field = {0x00, uint8_t(txFlags >> 24), uint8_t(txFlags >> 16), uint8_t(txFlags >> 8), uint8_t(txFlags),
                 0x00, uint8_t(data.size())};
  return Append(field, data);
}

Bytes PassThruFrameOp(uint32_t id, const Bytes& frame) {
  // Operation 1 delivers a frame to the channel. Its high half byte is 0, so the clock stands
  // still and the identifier counts as a standard one. The target takes the size modulo 16, so a
  // frame may have at most 15 bytes.
  return Append({0x01, uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id), uint8_t(frame.size())},
                frame);
}

void PassThruSeeds() {
  // The first byte picks row 1 of the target's protocols, 0x02 is the operation that starts a
  // filter, and 0x03 is the filter's type. The three messages that follow are read as mask,
  // pattern and flow control, in that order.
  Bytes isotp = {0x01, 0x02, 0x03};  // ISO15765; a flow control filter
  // The mask compares all four identifier bytes, so only frames from 0x7E8 match. The flow control
  // message names 0x7E0, the identifier to which the channel answers.
  isotp = Append(isotp, PassThruMessageField({0xFF, 0xFF, 0xFF, 0xFF}));
  isotp = Append(isotp, PassThruMessageField({0x00, 0x00, 0x07, 0xE8}));
  isotp = Append(isotp, PassThruMessageField({0x00, 0x00, 0x07, 0xE0}));
  // Operation 0 writes a message: four identifier bytes, 0x7DF, and then the request 09 02.
  isotp = Append(isotp, Append({0x00}, PassThruMessageField({0x00, 0x00, 0x07, 0xDF, 0x09, 0x02}, 0x40)));
  // The first frame announces 0x014, which is 20 bytes, and brings 6 of them. The two consecutive
  // frames, numbered 0x21 and 0x22, bring 7 each: 6 + 7 + 7 = 20, so the message is complete. A
  // wrong count or number here would leave nothing to read.
  isotp = Append(isotp, PassThruFrameOp(0x7E8, {0x10, 0x14, 0x49, 0x02, 0x01, 0x31, 0x56, 0x58}));
  isotp = Append(isotp, PassThruFrameOp(0x7E8, {0x21, 0x44, 0x52, 0x33, 0x53, 0x4D, 0x4E, 0x30}));
  isotp = Append(isotp, PassThruFrameOp(0x7E8, {0x22, 0x52, 0x30, 0x30, 0x30, 0x30, 0x30, 0x31}));
  // 0x03 is the read operation, and 0x0C asks for 12 messages, the most the target's array holds.
  isotp = Append(isotp, {0x03, 0x0C});  // read
  Write("passthru_channel", "iso15765", isotp);

  Bytes j1850 = {0x02, 0x02, 0x01};  // J1850VPW; a pass filter
  // Only the second byte is compared, and the pattern wants 0x6B there. The answer below starts
  // 0x48 0x6B and so passes.
  j1850 = Append(j1850, PassThruMessageField({0x00, 0xFF, 0x00}));
  j1850 = Append(j1850, PassThruMessageField({0x00, 0x6B, 0x00}));
  // A pass filter has no flow control message, but the target reads three messages in any case.
  // Without this empty one it would take the frame operation that follows for the third message.
  j1850 = Append(j1850, PassThruMessageField({}));
  Bytes answer = {0x48, 0x6B, 0x10, 0x41, 0x00, 0xBE, 0x1F, 0xB8, 0x10};
  // The checksum is computed over the nine bytes before it and added last. It has to be made again
  // by this call whenever the answer's bytes are changed.
  answer.push_back(SimJ1850Crc(answer.data(), answer.size()));
  j1850 = Append(j1850, PassThruFrameOp(0, answer));
  j1850 = Append(j1850, {0x03, 0x04});
  Write("passthru_channel", "j1850", j1850);

  // The texts mix the separators on purpose: semicolon, comma, blank and line break. The VIN has
  // 17 characters, the most the target allows in a parsed configuration.
  Write("passthru_config", "full", Text("bus=can29; delay=0, vin=1VXDR3SMN0R000042\nsilent=0"));
  Write("passthru_config", "line", Text("bus=iso9141 silent=true"));
  Write("passthru_config", "drive", Text("delay=50; drive=dragrun; launch=15 start=2"));
  Write("passthru_config", "from", Text("bus=can11; delay=0; from=22"));
}

// A keyed database as the wrapper writes it: a table of readings with an
// index, then the table "known" with its one row, whose overflow pages are
// the last pages of the file.
void CreateSqlDatabase(const std::string& path) {
  SqlDatabase db;
  db.Open(path.c_str(), SqlDatabase::OPEN_READWRITE | SqlDatabase::OPEN_CREATE, kSqlFileEncryption,
          kSqlFilePassPhrase);
  // The page size has to be set before the first table is created: SQLite fixes it when the file
  // is first written, and a later change has no effect without rebuilding the file.
  db.ExecuteUpdate(("PRAGMA page_size=" + std::to_string(kSqlFilePageSize)).c_str());
  db.ExecuteUpdate("CREATE TABLE readings(pid INTEGER PRIMARY KEY, name TEXT, value REAL)");
  db.ExecuteUpdate("CREATE INDEX readings_name ON readings(name)");
  // One prepared statement serves the six rows. Each pass binds the three parameters again,
  // counted from 1, before it runs.
  SqlStatement insert = db.PrepareStatement("INSERT INTO readings VALUES(?, ?, ?)");
  const char* const names[] = {"Engine RPM", "Vehicle speed", "Coolant temperature", "Intake air temperature",
                               "Throttle position", "Fuel level"};
  for (int i = 0; i < 6; ++i) {
    // The keys run from 12 to 17 and the values from 0 to 502.5 in steps of 100.5, so the first
    // reading is zero and every second one has a fraction.
    insert.BindInt(1, 0x0C + i);
    insert.BindText(2, names[i]);
    insert.BindDouble(3, 100.5 * i);
    insert.ExecuteUpdate();
  }
  insert.Finalize();
  db.ExecuteUpdate("CREATE TABLE known(id INTEGER PRIMARY KEY, text TEXT)");
  SqlStatement known = db.PrepareStatement("INSERT INTO known VALUES(?, ?)");
  known.BindInt64(1, kSqlFileKnownId);
  // Held in a variable so that the pointer bound below stays valid until the insert has run.
  const std::string text = SqlFileKnownText();
  known.BindText(2, text.c_str());
  known.ExecuteUpdate();
}

void SqlFileSeeds() {
  char dir[] = "/tmp/vexdral-fuzz-seeds-XXXXXX";
  if (!::mkdtemp(dir)) Fail("mkdtemp");
  const std::string path = std::string(dir) + "/seed.db";
  try {
    CreateSqlDatabase(path);
    // The database object was local to the call above and is gone by now. These bytes are also
    // kept as the state to compare with after the open transaction has written.
    const Bytes committed = ReadFile(path);
    Write("sql_file", "rows", SqlFileInput(committed, {}));
    // The files copied while a transaction is open: the database already
    // holds the changed readings (a one-page cache spills them while the
    // long note takes new pages), and its journal is hot.
    SqlDatabase db;
    db.Open(path.c_str(), SqlDatabase::OPEN_READWRITE, kSqlFileEncryption, kSqlFilePassPhrase);
    db.ExecuteUpdate("PRAGMA cache_size=1");
    db.Begin(3);
    db.ExecuteUpdate("UPDATE readings SET value = value + 1000");
    db.ExecuteUpdate("CREATE TABLE notes(text TEXT)");
    db.ExecuteUpdate("INSERT INTO notes VALUES(zeroblob(1500))");
    const Bytes database = ReadFile(path);
    // Makes sure that changed pages really reached the file before the commit. If the cache held
    // them all, the seed would pair an unchanged database with its journal and would not show a
    // recovery at all.
    if (database == committed) Fail("sql_file: no page written before the commit");
    // Both files are copied before the rollback, which restores the old pages and ends the
    // journal's use. After it there would be no hot journal left to copy.
    Write("sql_file", "hot-journal", SqlFileInput(database, ReadFile(path + "-journal")));
    db.Rollback();
  } catch (const YSqlException& e) {
    Fail(std::string("sql_file: ") + e.message.c_str());
  }
  ::unlink(path.c_str());
  ::rmdir(dir);
}

// Pages this small keep the vehicle database seeds small.
const int kTarnvikSeedPageSize = 512;

// An empty vehicle database of `revision`, its schema and master row written
// by the library, keyed with `encryption` and the default pass phrase.
void CreateTarnvikDatabase(const std::string& path, uint32_t revision, int32_t encryption) {
  SqlDatabase db;
  db.Open(path.c_str(), SqlDatabase::OPEN_READWRITE | SqlDatabase::OPEN_CREATE, encryption,
          kTarnvikDefaultPassPhrase);
  // Set before the schema is written, for SQLite keeps the page size a file starts with.
  db.ExecuteUpdate(("PRAGMA page_size=" + std::to_string(kTarnvikSeedPageSize)).c_str());
  // The whole schema goes into one transaction, so the file holds either none of it or all of it.
  db.Begin(0);
  TarnvikCreateSchema(db, revision);
  db.Commit();
}

// The current revision through the class: two vehicles, the first with
// more columns set and a tiny stored log.
void FillTarnvikDatabase(const std::string& path) {
  TarnvikDatabase db;
  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t log = 0;
  // The calls run left to right and stop at the first that fails, which matters here: AddVehicle
  // fills in the key that the following setters and AddLogFile use. The second vehicle gets no
  // more than its basic columns, so its others keep their defaults.
  if (db.Open(path.c_str(), 0) != TARNVIK_SUCCESS ||
      db.AddVehicle(first, "SAE", 1, "2004", "Vexdral", "Roadster", "Car") != TARNVIK_SUCCESS ||
      db.SetVin(first, "1vxdral0000000001") != TARNVIK_SUCCESS ||
      db.SetOwnerName(first, "Zo\xC3\xAB") != TARNVIK_SUCCESS ||
      db.SetWeightPounds(first, 2400) != TARNVIK_SUCCESS ||
      db.SetLastDiagnosticTime(first, 1700000000000ull) != TARNVIK_SUCCESS ||
      db.SetDisableMode09Support(first, true) != TARNVIK_SUCCESS ||
      db.AddVehicle(second, "", 2, "1998", "Other", "Van", "Truck") != TARNVIK_SUCCESS ||
      db.AddLogFile(log, first, "Cold start", 1700000000000ull, "Idle & <hill>", kSample.size(), kSample.data()) !=
          TARNVIK_SUCCESS)
    Fail("tarnvik_file: filling the database");
}

// Removes the journal too, because one left from an earlier database would be taken as belonging
// to the next file made under the same name. A file that does not exist is no error here.
void RemoveDatabaseFiles(const std::string& path) {
  ::unlink(path.c_str());
  ::unlink((path + "-journal").c_str());
}

// A database of `revision` changed by `sql` behind the class: the file's bytes.
Bytes ChangedTarnvikDatabase(const std::string& path, uint32_t revision, const char* sql) {
  // Starts from a new database each time and removes it at the end, so the changes of one seed
  // never show in the next, although they share the path.
  CreateTarnvikDatabase(path, revision, SqlDatabase::ENCRYPTION_AES128);
  {
    // The block ends the connection before the file is read, so the bytes are those of a closed
    // database.
    SqlDatabase db;
    db.Open(path.c_str(), SqlDatabase::OPEN_READWRITE, SqlDatabase::ENCRYPTION_AES128, kTarnvikDefaultPassPhrase);
    db.ExecuteUpdate(sql);
  }
  const Bytes bytes = ReadFile(path);
  RemoveDatabaseFiles(path);
  return bytes;
}

// Files the class never writes but may meet: values of other types, NULLs,
// rows without their partner, an empty master row, newer versions, missing
// tables, and a file of foreign tables, which opening replaces.
void OddTarnvikSeeds(const std::string& path) {
  // SQLite accepts values of other types in most columns, so these rows can be stored. 4294967297
  // is 2^32 + 1 and would become 1 if cut to 32 bits. Among the logs, key 0 occurs twice, key 2
  // has information but no data row, and key 3 has data but no information.
  Write("tarnvik_file", "odd-values",
        SqlFileInput(ChangedTarnvikDatabase(
                         path, TARNVIK_REVISION,
                         "INSERT INTO VEHICLE_LIST (VEHICLE_KEY, OBDII_KEY, DIAGNOSTIC_TYPE, YEAR, MAKE, VIN, "
                         "WEIGHT_POUNDS, LAST_DIAGNOSTIC_TIME, DISABLE_MODE_09_SUPPORT, PID_INFO) VALUES "
                         "(-1, x'00FF', 'abc', NULL, 2.5, 'vin', 1e300, -9223372036854775808, NULL, zeroblob(3)),"
                         "(4294967297, NULL, 99999999999, 'a', 'b', NULL, NULL, NULL, 7, NULL);"
                         "INSERT INTO LOG_FILE_INFO VALUES (0, -1, NULL, 'late', x'41', -5), (1, 0, 'x', 0, '', 0),"
                         "(2, 0, 'no data', 0, '', 3), (0, 0, 'twice', 0, '', 1);"
                         "INSERT INTO LOG_FILE_DATA VALUES (0, zeroblob(0)), (1, NULL), (3, x'01'), (0, 'text');"),
                     {}));
  Write("tarnvik_file", "empty-master",
        SqlFileInput(ChangedTarnvikDatabase(path, TARNVIK_REVISION, "DELETE FROM _FLEET_MASTER_LIST_;"), {}));
  // The vehicle row is there so that a file of a newer revision has content to lose or to keep.
  Write("tarnvik_file", "newer-revision",
        SqlFileInput(ChangedTarnvikDatabase(path, TARNVIK_REVISION,
                                            "UPDATE _FLEET_MASTER_LIST_ SET DATABASE_REVISION = 4;"
                                            "INSERT INTO VEHICLE_LIST (VEHICLE_KEY, MAKE) VALUES (0, 'New');"),
                     {}));
  Write("tarnvik_file", "newer-level",
        SqlFileInput(
            ChangedTarnvikDatabase(path, TARNVIK_REVISION, "UPDATE _FLEET_MASTER_LIST_ SET COMPATIBILITY_LEVEL = 2;"),
            {}));
  Write("tarnvik_file", "missing-tables",
        SqlFileInput(ChangedTarnvikDatabase(path, TARNVIK_REVISION, "DROP TABLE VEHICLE_LIST; DROP TABLE LOG_FILE_DATA;"),
                     {}));
  // The upgrade from revision 1 meets a log table that is already there.
  Write("tarnvik_file", "upgrade-clash",
        SqlFileInput(ChangedTarnvikDatabase(path, 1, "CREATE TABLE LOG_FILE_INFO (x);"), {}));
  // The table's name contains a quotation mark, doubled in the SQL as its rules ask. Code that
  // drops such a table has to quote the name in the same way.
  Write("tarnvik_file", "foreign-tables",
        SqlFileInput(ChangedTarnvikDatabase(path, TARNVIK_REVISION,
                                            "DROP TABLE _FLEET_MASTER_LIST_;"
                                            "CREATE TABLE \"odd\"\"name\" (a, b); INSERT INTO \"odd\"\"name\" VALUES (1, 2);"),
                     {}));
}

void TarnvikFileSeeds() {
  char dir[] = "/tmp/vexdral-fuzz-seeds-XXXXXX";
  if (!::mkdtemp(dir)) Fail("mkdtemp");
  // One path serves each database in turn. Every step therefore removes its files before the next
  // creates a new one.
  const std::string path = std::string(dir) + "/seed.vdb";
  try {
    // The file is created with small pages first and only then opened through the class, which
    // finds a finished schema and keeps the page size.
    CreateTarnvikDatabase(path, TARNVIK_REVISION, SqlDatabase::ENCRYPTION_AES128);
    FillTarnvikDatabase(path);
    const Bytes committed = ReadFile(path);
    Write("tarnvik_file", "revision-3", SqlFileInput(committed, {}));
    // The files copied while a transaction is open: a one-page cache spills
    // the changed vehicles before the commit, and the journal is hot.
    {
      // The block closes this connection before the files are removed and the path is used again.
      SqlDatabase db;
      db.Open(path.c_str(), SqlDatabase::OPEN_READWRITE, SqlDatabase::ENCRYPTION_AES128, kTarnvikDefaultPassPhrase);
      db.ExecuteUpdate("PRAGMA cache_size=1");
      db.Begin(3);
      db.ExecuteUpdate("UPDATE VEHICLE_LIST SET MAKE = 'Changed'");
      // 1500 bytes do not fit into a page of 512, so the row needs several new pages and the cache
      // of one page has to write out the changed vehicles.
      db.ExecuteUpdate("INSERT INTO LOG_FILE_DATA VALUES(99, zeroblob(1500))");
      const Bytes database = ReadFile(path);
      // Stops if the open transaction has not yet changed the file, since the seed would then lack
      // the state that recovery has to undo.
      if (database == committed) Fail("tarnvik_file: no page written before the commit");
      Write("tarnvik_file", "hot-journal", SqlFileInput(database, ReadFile(path + "-journal")));
      db.Rollback();
    }
    RemoveDatabaseFiles(path);

    // Older revisions, which opening upgrades, with one vehicle each.
    const char vehicle[] =
        "INSERT INTO VEHICLE_LIST (VEHICLE_KEY, YEAR, MAKE, MODEL, VIN) "
        "VALUES (0, '1999', 'Old', 'Wagon', '1VXDRAL0000000002');"
        "UPDATE _FLEET_MASTER_LIST_ SET NEXT_VEHICLE_KEY = 1;";
    CreateTarnvikDatabase(path, 1, SqlDatabase::ENCRYPTION_AES128);
    {
      SqlDatabase db;
      db.Open(path.c_str(), SqlDatabase::OPEN_READWRITE, SqlDatabase::ENCRYPTION_AES128, kTarnvikDefaultPassPhrase);
      // The row takes key 0 without the class's help, so the script also sets the next vehicle key
      // to 1. Otherwise a vehicle added later would be given the key already in use.
      db.ExecuteUpdate(vehicle);
    }
    Write("tarnvik_file", "revision-1", SqlFileInput(ReadFile(path), {}));
    RemoveDatabaseFiles(path);
    // Keyed as the second try of opening, with a stored log.
    CreateTarnvikDatabase(path, 2, SqlDatabase::ENCRYPTION_RC4);
    {
      SqlDatabase db;
      db.Open(path.c_str(), SqlDatabase::OPEN_READWRITE, SqlDatabase::ENCRYPTION_RC4, kTarnvikDefaultPassPhrase);
      db.ExecuteUpdate(vehicle);
      // The size column says 4, the length of the data x'01020304', and the next log key moves to
      // 1 because key 0 is taken.
      db.ExecuteUpdate(
          "INSERT INTO LOG_FILE_INFO (LOGFILE_KEY, VEHICLE_KEY, LOGFILE_NAME, LOGFILE_TIME, LOGFILE_COMMENT, "
          "LOGFILE_DATA_SIZE) VALUES (0, 0, 'Trip', 1600000000000, '', 4);"
          "INSERT INTO LOG_FILE_DATA (LOGFILE_KEY, LOGFILE_DATA) VALUES (0, x'01020304');"
          "UPDATE _FLEET_MASTER_LIST_ SET NEXT_LOGFILE_KEY = 1;");
    }
    Write("tarnvik_file", "revision-2-rc4", SqlFileInput(ReadFile(path), {}));
    RemoveDatabaseFiles(path);
    // Runs last and finds the path free, as the files before it were removed. It cleans up after
    // each of its own databases, so only the directory is left to delete.
    OddTarnvikSeeds(path);
  } catch (const YSqlException& e) {
    Fail(std::string("tarnvik_file: ") + e.message.c_str());
  }
  ::rmdir(dir);
}

// The first byte chooses the document: even for modules, odd for PIDs.
Bytes VehicleXmlInput(uint8_t kind, VehicleXmlDocument& document) {
  const YString text = document.SaveToString();
  // Uses the text's stored length, so the seed is the kind byte and exactly the saved document.
  return Append({kind}, Bytes(text.c_str(), text.c_str() + text.Length()));
}

void VehicleXmlSeeds() {
  VehicleModuleInfo empty;
  Write("vehicle_xml", "modules-empty", VehicleXmlInput(0, empty));
  VehicleModuleInfo modules;
  modules.AddDetectedSystem("OBDII_GENERIC");
  modules.AddDetectedSystem("MAKER_SYSTEM");
  // Two modules, one with an 11-bit and one with a 29-bit address. The data added below uses the
  // same addresses, which ties the items to these modules.
  modules.SetModule(0x7E8, "Engine", 0x14);
  modules.SetModule(0x18DAF110, "Transmission <&>", 0x15);
  modules.AddModuleData(0x7E8, 2, "VIN", "1VXDRAL0000000001");
  modules.AddModuleData(0x7E8, 4, "CALID", "CAL-1");
  // Quotation marks here and markup characters in the module's name above, so the writer has to
  // escape texts in the saved document.
  modules.AddModuleData(0x18DAF110, 4, "CALID", "CAL \"2\"");
  Write("vehicle_xml", "modules", VehicleXmlInput(0, modules));
  VehiclePidInfo pids;
  pids.AddValidatedSystem("OBDII_GENERIC");
  pids.AddValidatedSystem("MAKER_SYSTEM");
  // The PID is added straight to the settings element, so that part of the document is not empty.
  YXmlSetAttribute(YXmlAddChild(pids.GetPidSettingsElement(), "pid"), "name", "Engine RPM");
  Write("vehicle_xml", "pids", VehicleXmlInput(1, pids));
}

// A table of the OBD-II database with its rows, every value text or NULL.
struct ObdiiTable {
  std::string name;
  std::vector<std::string> columns;
  // Each row needs one value for every column, in the same order, because the insert has one
  // placeholder per column. A null pointer stands for NULL. Only the pointers are kept, so the
  // texts must outlive the table, as literals do.
  std::vector<std::vector<const char*>> rows;
};

void WriteObdiiTable(SqlDatabase& db, const ObdiiTable& table) {
  // The table's name is quoted and the columns get no types, so SQLite stores the texts as they
  // are bound, without turning "10" into a number.
  std::string create = "CREATE TABLE \"" + table.name + "\" (";
  std::string insert = "INSERT INTO \"" + table.name + "\" VALUES (";
  for (size_t i = 0; i < table.columns.size(); ++i) {
    // Builds both statements side by side and leaves them open: three columns give "a, b, c" and
    // "?, ?, ?". The closing bracket is added where each is used, so a table without columns is
    // not possible here.
    create += (i ? ", " : "") + table.columns[i];
    insert += i ? ", ?" : "?";
  }
  db.ExecuteUpdate((create + ")").c_str());
  for (const std::vector<const char*>& row : table.rows) {
    SqlStatement statement = db.PrepareStatement((insert + ")").c_str());
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i]) {
        // SQLite counts parameters from 1, the vector from 0.
        statement.BindText(int(i + 1), row[i]);
      } else {
        statement.BindNull(int(i + 1));
      }
    }
    statement.ExecuteUpdate();
  }
}

// A plain database with a few rows in each table the layer reads: two
// vehicles and the generic row, two systems, a module-name table and a
// trouble-code table. With translated, the name and description columns
// have German twins.
Bytes ObdiiDatabaseFile(const std::string& path, bool translated) {
  // The two system rows below list their values in exactly this order. A column added in the
  // middle needs a value at the same place in both.
  const std::vector<std::string> systemColumns = {
      OBDII_COL_SYSTEM_ID,        OBDII_COL_COMMENT,        OBDII_COL_SYSTEM_NAME,       OBDII_COL_MANUFACTURER_NAME,
      OBDII_COL_SYSTEM_PRIORITY,  OBDII_COL_TARGET_ADDRESS, OBDII_COL_RESPONSE_ADDRESS,  OBDII_COL_PROTOCOL,
      OBDII_COL_FILTERS,          OBDII_COL_MODULE_NAMES,   OBDII_COL_SCAN_MODES,        OBDII_COL_PARAMETERS,
      OBDII_COL_DTC_DESCRIPTIONS, OBDII_COL_READ_DTC_MODES, OBDII_COL_PENDING_DTC_MODES, OBDII_COL_CLEAR_DTC_MODES,
      OBDII_COL_ECU_INFO_MODES,   OBDII_COL_ECU_PING,       OBDII_COL_DIAGNOSTIC_SESSION};
  ObdiiTable systems = {OBDII_TABLE_SYSTEM_LIST, systemColumns,
                        {{"GENERIC_CAN", "11-bit CAN", "OBD-II Generic", "Generic", "10", "$7DF", "$7E8",
                          "ISO15765_11BIT", "$7E8|$7E9", "MODULE_NAMES", "01,02", "PIDS", "GENERIC_DTCS", "03",
                          "07", "04", "09", "3E", ""},
                         {"MAKER_ENGINE", "Engine", "Engine controller", "Vexdral", "5", "$7E0", "$7E8",
                          "ISO15765_11BIT", "", "MODULE_NAMES", "22", "PIDS", "MAKER_DTCS,GENERIC_DTCS", "19",
                          "19", "14", "22", "3E", "10 03"}}};
  ObdiiTable modules = {"MODULE_NAMES", {OBDII_COL_RANGE_START, OBDII_COL_RANGE_END, OBDII_COL_NAME},
                        {{"7E0", "7E8", "Engine"}, {"10", "17", "Engine (J1850)"}}};
  ObdiiTable codes = {"GENERIC_DTCS", {OBDII_COL_DTC, OBDII_COL_DESCRIPTION, OBDII_COL_MANUFACTURER},
                      {{"P0100", "Mass air flow circuit", "Generic"}, {"P0101", "Mass air flow range", "Generic"}}};
  // Each added column comes with one more value in every row, which keeps rows and columns the
  // same length. One row of each table is translated; the other has an empty text or NULL, so the
  // reader also meets missing translations.
  if (translated) {
    systems.columns.push_back(std::string(OBDII_COL_SYSTEM_NAME) + "_DE");
    systems.rows[0].push_back("OBD-II allgemein");
    systems.rows[1].push_back("");
    modules.columns.push_back(std::string(OBDII_COL_NAME) + "_DE");
    modules.rows[0].push_back("Motor");
    modules.rows[1].push_back(nullptr);
    codes.columns.push_back(std::string(OBDII_COL_DESCRIPTION) + "_DE");
    codes.rows[0].push_back("Luftmassenmesser");
    codes.rows[1].push_back("");
  }
  // The three tables are copied into this list, so the German columns must be in place before it
  // is built. The last vehicle row, with NULL for year to type, is the generic one.
  const std::vector<ObdiiTable> tables = {
      {OBDII_TABLE_MASTER_LIST, {OBDII_COL_COMPATIBILITY_LEVEL, OBDII_COL_DATABASE_REVISION}, {{"1", "3"}}},
      {OBDII_TABLE_VEHICLE_LIST,
       {OBDII_COL_YEAR, OBDII_COL_MAKE, OBDII_COL_MODEL, OBDII_COL_TYPE, OBDII_COL_OBDII_KEY, OBDII_COL_VEHICLE_VARS,
        OBDII_COL_ECU_VARIANT, OBDII_COL_DIAGNOSTIC_SYSTEMS},
       {{"2001", "Vexdral", "Ranger", "3.0L", "VX_RANGER", "ENGINE=$7E0|CYLINDERS=6", "EEC-V,EEC-VI", "MAKER_ENGINE"},
        {"2002", "Vexdral", "Taurus", "3.0L", "VX_TAURUS", "CYLINDERS=6", "", "MAKER_ENGINE"},
        {nullptr, nullptr, nullptr, nullptr, OBDII_GENERIC_KEY, "", "", "GENERIC_CAN"}}},
      systems,
      modules,
      {OBDII_TABLE_DTC_LIST, {OBDII_COL_TABLE_NAME, OBDII_COL_MANUFACTURER_NAME},
       {{"GENERIC_DTCS", "Generic"}, {"MAKER_DTCS", "Vexdral"}}},
      codes,
      {"MAKER_DTCS", {OBDII_COL_DTC, OBDII_COL_DESCRIPTION, OBDII_COL_MANUFACTURER},
       {{"P0100", "Air flow sensor", "Vexdral"}}},
      {"PIDS",
       {"ECU_VARIANT", "TYPE", "UNIQUE_ID", "NAME", "DESCRIPTION", "CATEGORY", "OBDII_TYPE", "PARAMETER_ID",
        "PID_LENGTH", "START_BYTE", "START_BIT", "BIT_LENGTH", "DATA_TYPE", "ENGLISH_UNITS", "METRIC_UNITS",
        "ENGLISH_PRECISION", "METRIC_PRECISION", "PRIORITY", "PRESCAN_SCRIPT", "POSTSCAN_SCRIPT",
        "PRIMARY_VALIDATE_SCRIPT", "SECONDARY_VALIDATE_SCRIPT", "CONVERSION_SCRIPT", "ENUM_VALUES"},
       {{"", "100", "SAE.RPM", "Engine RPM", "Engine speed", "Engine", "$01", "$0C", "2", "0", "7", "16", "UNM",
         "rpm", "rpm", "0", "0", "1", "", "", "", "", "Obdii.ScriptStatus = 0;", ""},
        {"EEC-V,-EEC-IV", "150", "VX.FUELSYS", "Fuel system", "Fuel system state", "Fuel", "$22_xx_01", "$1604",
         "1", "0", "3", "4", "ENM", "", "", "0", "0", "3", "", "", "", "", "", "0=Off|1-4=Open \\| loop|*=Other"}}},
  };
  ::unlink(path.c_str());
  // The file of an earlier call was removed just above. Otherwise the second call would find the
  // tables of the first and CREATE TABLE would fail.
  try {
    SqlDatabase db;
    db.Open(path.c_str(), SqlDatabase::OPEN_READWRITE | SqlDatabase::OPEN_CREATE, SqlDatabase::ENCRYPTION_NONE, "");
    // Must come before the first table for the size to take effect. It also makes the file a
    // multiple of 512 bytes, an even size, on which the seeds' odd and even meaning rests.
    db.ExecuteUpdate("PRAGMA page_size=512");
    for (const ObdiiTable& table : tables) WriteObdiiTable(db, table);
  } catch (const YSqlException& e) {
    Fail(std::string("obdii_database: ") + e.message.c_str());
  }
  // The connection was local to the try block and is closed by now.
  return ReadFile(path);
}

void ObdiiDatabaseSeeds() {
  char dir[] = "/tmp/vexdral-fuzz-seeds-XXXXXX";
  if (!::mkdtemp(dir)) Fail("mkdtemp");
  const std::string path = std::string(dir) + "/seed.db";
  // The file is whole pages and so of even size, which the target takes as the database without
  // German columns.
  Write("obdii_database", "plain", ObdiiDatabaseFile(path, false));
  // One byte more than the pages: the target reads the German columns for an odd size.
  Write("obdii_database", "translated", Append(ObdiiDatabaseFile(path, true), {0}));
  ::unlink(path.c_str());
  ::rmdir(dir);
}

void J2534DeviceFileSeeds() {
  // The two files differ in the case of their keys, in the spelling of the version key, and in
  // whether any protocols are named. A protocol is given as true, 1 or false here.
  Write("j2534_device_file", "device",
        Text("{\"NAME\": \"Box\", \"VENDOR\": \"Vendor\", \"FUNCTION_LIB\": \"/usr/lib/passthru/box.so\",\n"
             " \"API_VERSION\": \"04.04\", \"ISO15765\": true, \"CAN\": 1, \"J1850VPW\": false}\n"));
  Write("j2534_device_file", "old-device",
        Text("{\"name\": \"Old\", \"vendor\": \"V\", \"function_lib\": \"/opt/old.so\", \"APIVERSION\": \"02.02\"}"));
}

}  // namespace

// Feeds the simulated adapter its commands and keeps what it answers.
class RecordingElmLink : public SimElm327Link {
 public:
  explicit RecordingElmLink(const std::string& commands) : commands_(commands) {}
  // Hands out the commands in pieces of at most the buffer's size and drops what was handed out.
  // Once they are used up it returns false, which is what ends Serve in RecordedElmStream.
  bool Read(uint8_t* buffer, size_t size, size_t& count, int) override {
    if (commands_.empty()) return false;
    count = std::min(size, commands_.size());
    std::memcpy(buffer, commands_.data(), count);
    commands_.erase(0, count);
    return true;
  }
  // Accepts everything and only collects it; the text has no limit here.
  bool Write(const std::string& bytes) override {
    recorded += bytes;
    return true;
  }
  uint32_t LineRate() override { return 0; }
  std::string recorded;

 private:
  // What the adapter has not read yet.
  std::string commands_;
};

// What the simulated adapter sends for the commands, after the selector
// byte of the driver's protocol (0 11-bit CAN, 2 J1850, 3 ISO 9141).
Bytes RecordedElmStream(uint8_t selector, SimBus bus, const std::string& commands) {
  SimVehicleConfig config;
  config.bus = bus;
  SimVehicle vehicle(config);
  SimElm327 adapter(vehicle);
  // The commands put first turn echo and line feeds off, headers on, and set the answer timeout to
  // 0x0A, 10 steps of 4 ms on an ELM327. The recorded lines then look as a driver sees them. Each
  // command, also those passed in, must end with a carriage return.
  RecordingElmLink link("ATE0\rATL0\rATH1\rATST0A\r" + commands);
  // Never set to true: the adapter stops because the link runs out of commands.
  std::atomic<bool> stop(false);
  adapter.Serve(link, stop);
  Bytes stream = {selector};
  stream.insert(stream.end(), link.recorded.begin(), link.recorded.end());
  return stream;
}

void ElmReceiveSeeds() {
  // Kept in a variable because the cut seed below is made from the same stream.
  const Bytes can = RecordedElmStream(0, SimBus::Can11Bit500, "0100\r010C1\r0902\r03\r01FE\r");
  Write("elm_receive", "can-11bit", can);
  Write("elm_receive", "j1850", RecordedElmStream(2, SimBus::J1850Vpw, "0100\r010C\r0902\r"));
  Write("elm_receive", "iso9141", RecordedElmStream(3, SimBus::Iso9141, "ATSP3\r0100\r010D\r"));
  // Cuts at half the bytes, wherever that falls, so the stream can end within a line and has no
  // final prompt.
  Write("elm_receive", "can-cut-lines", Bytes(can.begin(), can.begin() + can.size() / 2));
  // Status texts of an adapter mixed with a zero byte, 0xFF and a frame line that stops after its
  // first data byte. It is a byte list because Text would end at the zero.
  Bytes garbage = {0, 'S', 'E', 'A', 'R', 'C', 'H', 'I', 'N', 'G', '.', '.', '.', 0, 0xFF, '7', 'E', '8', ' ', '1',
                   '0', '\r', 'B', 'U', 'S', ' ', 'I', 'N', 'I', 'T', ':', ' ', '.', '.', '.', '\r', '>'};
  Write("elm_receive", "garbage", garbage);
  // The first line is an identifier without data, the second has one data byte, and the third is a
  // complete frame written without blanks: identifier 18DAF110, length 03, then 41 0D 00.
  Write("elm_receive", "29bit-short-frames", Append({1}, Text("18 DA F1 10\r18 DA F1 10 10\r18DAF11003410D00\r>")));
  // The first line's length byte says 7 but three bytes follow it. The second line, with length 3
  // and three bytes, is right, so the driver should still find a good frame after the short one.
  Write("elm_receive", "11bit-frame-shorter-than-its-length", Append({0}, Text("7E8 07 41 0D 32 \r7E8 03 41 0D 32 \r>")));
  // More lines than any response brings, before its prompt.
  Bytes flood = {0};
  // The comparison with <= makes one line more than the driver's limit, and it follows the limit
  // when that changes.
  for (uint32_t i = 0; i <= ObdiiInterfaceElm32x::kMaxResponseLines; ++i) flood = Append(flood, Text("7E8 03 41 0D 32 \r"));
  Write("elm_receive", "flood", Append(flood, Text(">")));
}

// The selector byte, then what a simulated T16 answers to J1979 requests.
Bytes RecordedT16Stream(uint8_t selector, SimBus bus, uint8_t command, const std::vector<Bytes>& requests) {
  SimVehicleConfig config;
  config.bus = bus;
  SimVehicle vehicle(config);
  SimT16 t16(vehicle);
  Bytes stream = {selector};
  for (const Bytes& data : requests) {
    // A request is always 15 bytes, zeros where nothing is set: the start byte, the command, the
    // length, three header bytes from index 3, the data from index 6 and the checksum at 14. The
    // data may thus have at most 8 bytes; more would run into the checksum's place.
    Bytes request(15, 0);
    request[0] = 0x22;
    request[1] = command;
    // The length counts the three header bytes and the data: the request 01 0C gives 5.
    request[2] = uint8_t(3 + data.size());
    const uint8_t header[3] = {0x68, 0x6A, 0xF1};
    std::copy(header, header + 3, request.begin() + 3);
    std::copy(data.begin(), data.end(), request.begin() + 6);
    // Computed last, since it covers the bytes from index 1 to 13: the start byte and the checksum
    // itself are left out.
    request[14] = SimT16SumCheck(request.data(), 1, 13);
    // Each frame is taken as a copy, so it can be padded without changing what the simulator
    // returned.
    for (Bytes frame : t16.Handle(request)) {
      // Bit 2 of the selector brings each frame to 16 bytes with zeros at the end, which only the
      // "usb-j1850" seed uses.
      if (selector & 4) frame.resize(16, 0);
      stream.insert(stream.end(), frame.begin(), frame.end());
    }
  }
  return stream;
}

void T16ResponseSeeds() {
  Write("t16_response", "j1850", RecordedT16Stream(0, SimBus::J1850Vpw, 0x49, {{0x01, 0x00}, {0x01, 0x0C}, {0x09, 0x02}}));
  Write("t16_response", "iso9141", RecordedT16Stream(2, SimBus::Iso9141, 0x10, {{0x01, 0x00}, {0x01, 0x0D}}));
  Write("t16_response", "usb-j1850", RecordedT16Stream(4, SimBus::J1850Vpw, 0x82, {{0x01, 0x05}}));
  // Error responses: no vehicle response, then a sum-check error report.
  Write("t16_response", "errors", RecordedT16Stream(1, SimBus::Can11Bit500, 0x84, {{0x01, 0x00}}));
  Bytes resend = {0, 0x22, 0x80, 0x12, 0x02, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0xA3};
  Write("t16_response", "sum-check-error", resend);
}

void HidDescriptorSeeds() {
  Write("hid_descriptor", "vendor-64", {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75,
                                         0x08, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x01, 0x91, 0x02,
                                         0xC0});
  Write("hid_descriptor", "numbered", {0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02, 0x85, 0x02, 0xA4, 0x95, 0x20,
                                        0x81, 0x02, 0xB4, 0x95, 0x04, 0x91, 0x02, 0xFE, 0x02, 0x10, 0x01, 0x02});
  // The third seed is text, lines of KEY=value as the Linux kernel writes a device's uevent, so
  // the target starts with both kinds of input.
  Write("hid_descriptor", "uevent", Text("DRIVER=hid-generic\nHID_ID=0003:00001808:00005555\nHID_NAME=T21\n"));
}

// A configuration document with both parts filled.
void ConfigXmlSeeds() {
  Write("config_xml", "both-parts",
        Text("<vexdral_configuration_data><pid_config_data><vehicle_pid_info_v1/>"
             "<selected_pid_list><pid>SAE.RPM</pid><pid>SAE.VSS</pid></selected_pid_list>"
             "<pid_config_list><pid_config><unique_id>SAE.RPM</unique_id><unit_system>1</unit_system>"
             "<priority>2</priority></pid_config></pid_config_list></pid_config_data>"
             "<connection_info_data><primary_ecu>2024</primary_ecu><vehicle_module_info_v1>m</vehicle_module_info_v1>"
             "<iso_kwp_keep_alive_interval>3000</iso_kwp_keep_alive_interval>"
             "<obdii_response_timeout>200</obdii_response_timeout>"
             "<disable_mode_09_support>yes</disable_mode_09_support>"
             "<elm_response_timeout>200</elm_response_timeout></connection_info_data>"
             "</vexdral_configuration_data>"));
  // Other parts of the document than in the first seed. The owner's texts hold an entity and a
  // line break, which a reader has to decode and keep.
  Write("config_xml", "vehicle-record",
        Text("<vexdral_configuration_data><vehicle_info_data><vin>1HGCM</vin><vehicle_year>2007</vehicle_year>"
             "<weight_pounds>3000</weight_pounds><weight_kilograms>1361</weight_kilograms>"
             "<owner_name>O&apos;Brien</owner_name><owner_address>1 Main St\nCork</owner_address>"
             "</vehicle_info_data></vexdral_configuration_data>"));
}

// Debug-log messages (first byte: the kind): a garbled device reply, and
// text in several lines with a character of two bytes.
void DebugLogSeeds() {
  // The literal is split after \x01 because a hexadecimal escape takes every hexadecimal digit
  // that follows: written together, \x01A would be the single byte 0x1A.
  Write("debug_log", "garbled-reply", Text("\x01" "AT\xFFZ\xC3\r\n"));
  Write("debug_log", "lines", Text("\x02" "Gr\xC3\xBC\xC3\x9F\r\nsecond\n"));
}

// Search texts against a choice (flags, the choice's length, the choice,
// the search): words in order, an exact match in another case, markup in a
// PID name, and UTF-8 text.
// Value formats as the default gauges, maps and dashboard texts carry them:
// kind byte (0 double, 1 integer, 2 text; 9 a double under the labels'
// rules), eight value bytes, the format.
void FormatValueSeeds() {
  const auto seed = [](uint8_t kind, const char* format) {
    // The eight value bytes are the same in every seed, so the seeds differ only in the kind and
    // the format.
    return Append(Bytes{kind, 0x40, 0x9F, 0x40, 0, 0, 0, 0, 0}, Text(format));
  };
  Write("format_value", "double", seed(0, "Max: %.0f"));
  Write("format_value", "integer", seed(1, "x%d"));
  Write("format_value", "text", seed(2, "%s"));
  // A left-aligned width with a precision, and a doubled percent sign that prints as one.
  Write("format_value", "percent", seed(0, "%-8.1f%%"));
  // A format without any conversion: the text is shown and the value is not used by it.
  Write("format_value", "label", seed(9, "RPM x1000"));
}

// Conversion scripts as the vehicle database holds them: the raw value's
// byte count and bit length, eight raw bytes, the script.
void ConversionFormulaSeeds() {
  const auto seed = [](uint8_t count, uint8_t bits, const std::string& script) {
    // The raw bytes are fixed and the count says how many belong to the value: a count of 2 takes
    // 1A F8, a count of 1 only 1A.
    return Append(Bytes{count, bits, 0x1A, 0xF8, 0x35, 0x80, 0, 0, 0, 0}, Text(script.c_str()));
  };
  // Shared ending of three scripts. The script with the text result goes without it, so the target
  // also sees one that never sets the status.
  const std::string success = " Obdii.ScriptStatus = Obdii.Status.Success;";
  Write("conversion_formula", "rpm",
        seed(2, 16,
             "var m = Obdii.RawValue.GetBytesAsFloat64() / 4; Obdii.PidValue.Metric = m; "
             "Obdii.PidValue.English = m;" + success));
  // With one raw byte, 0x1A is 26: 26 - 40 is -14 metric, and -14 * 9 / 5 + 32 is 6.8 English.
  Write("conversion_formula", "temperature",
        seed(1, 8,
             "var m = Obdii.RawValue.GetBytesAsFloat64() - 40; Obdii.PidValue.Metric = m; "
             "Obdii.PidValue.English = m * 9 / 5 + 32;" + success));
  // Covers a signed raw value, an exponent, brackets and a minus before a bracket. The blank in "2
  // - -m" matters: written together, -- would be a decrement.
  Write("conversion_formula", "signed",
        seed(2, 16,
             "var m = Obdii.RawValue.GetBytesAsFloat64Signed() * 0.01; "
             "Obdii.PidValue.Metric = -(m + 1.5e2) / (2 - -m);" + success));
  // Goes beyond arithmetic: a method call turns the number into text, so 26 becomes "1a".
  Write("conversion_formula", "text",
        seed(1, 8, "var v = Obdii.RawValue.GetBytesAsFloat64(); var t = v.toString(16); Obdii.PidValue.Metric = t;"));
}

// Gauge templates as Save As writes them (encoded), a plain one, and one
// holding only its root.
void DashboardTemplateSeeds() {
  const auto seed = [](const DashboardGauge& gauge, bool encoded) {
    // The document belongs to the lambda and is freed once the stream holds the file. The bytes
    // are copied from the stream afterwards and do not depend on it.
    YTinyXmlDocument* document = NewItemTemplate(TemplateKind::Gauge, gauge);
    YMemoryStream stream;
    stream.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
    if (YXmlSaveStream(&stream, document, encoded ? YXML_SAVE_ZLIB : YXML_SAVE_PLAIN) != 1)
      Fail("cannot write a gauge template");
    YXmlFreeDocument(document);
    return MemoryContents(stream);
  };
  DashboardGauge changed;
  changed.GetInfo().parameter = {"SAE.RPM", 1};
  changed.GetInfo().gaugeType = kGaugeBar;
  changed.GetInfo().rangeMaximum = 8000;
  Write("dashboard_template", "default", seed(DashboardGauge(), true));
  Write("dashboard_template", "bar", seed(changed, true));
  // The same gauge as "bar" but as readable XML, so mutations reach the element names and numbers
  // without passing through the encoding.
  Write("dashboard_template", "plain", seed(changed, false));
  Write("dashboard_template", "root-only", Text("<VIRTUAL_GAUGE_TEMPLATE/>"));
}

// Gauge nodes as a new gauge and a changed one write them.
void GaugeXmlSeeds() {
  const auto seed = [](const GaugeInfo& info) {
    YTinyXmlDocument* document = YXmlNewDocument();
    WriteGaugeInfo(YXmlCreateRootElement(document, "gauge"), info);
    YString text;
    YXmlSaveString(text, document);
    YXmlFreeDocument(document);
    return Text(text.c_str());
  };
  Write("gauge_xml", "default", seed(GaugeInfo()));
  GaugeInfo changed;
  changed.parameter = {"SAE.RPM", 1};
  changed.gaugeType = kGaugeAnalogMeter;
  // A negative offset, and below it a turned text and an area with a fraction, so the seed shows
  // number forms beyond small whole numbers.
  changed.analogMeterOffsetX = -20;
  changed.textAreas[kGaugeTextValue].rotationAngle = 90;
  changed.textAreas[kGaugeTextValue].area = {12.75, 80, 50, 20};
  changed.textAreas[kGaugeTextTitle].font.size = 70;
  Write("gauge_xml", "changed", seed(changed));
}

void SearchMatchSeeds() {
  const auto seed = [](uint8_t flags, const char* item, const char* search) {
    // The choice's length is one byte and counts bytes, not characters, so a choice may have at
    // most 255. The degree sign in the UTF-8 seed takes two bytes, which makes its length 8 for 7
    // characters.
    return Append(Append(Bytes{flags, uint8_t(std::strlen(item))}, Text(item)), Text(search));
  };
  // Ranks as words in order. "eng" is found at 9, and the search goes on from 12, so "rpm" matches
  // the one at 16 and not the earlier one at 4. As a whole, "eng rpm" does not occur.
  Write("search_match", "words", seed(0, "SAE.RPM: Engine RPM (rpm)", "eng rpm"));
  // Flags 0 ignore case, so the two texts are equal after folding and the match is exact.
  Write("search_match", "exact", seed(0, "SAE.RPM", "sae.rpm"));
  // Case-sensitive, with a choice that looks like markup itself. The row must show the tag and the
  // entity as typed, so each of their special characters has to be escaped.
  Write("search_match", "markup", seed(1, "<img src=x>&amp;", "img &"));
  // Each literal is split before the letter because C and c are hexadecimal digits and would
  // otherwise become part of the escape \xB0.
  Write("search_match", "utf8", seed(2, "Temp \xC2\xB0" "C", "\xC2\xB0" "c"));
}

// Script PID files: one as the program saves it, one in plain XML under
// another root, and the made-up form: four numbers, then zero-separated texts.
void PsfFileSeeds() {
  PidScriptDefinition definition;
  definition.uniqueId = "SCRIPT.000";
  definition.name = "Engine RPM x 10";
  definition.category = "SCRIPT";
  definition.manufacturer = "Vexdral";
  definition.priority = 1;
  definition.englishPrecision = 3;
  // Negative on purpose, so the saved file holds a signed number.
  definition.metricPrecision = -1;
  definition.executionOrder = 1;
  definition.script = "var rpm = Obdii.GetPidValueEnglish(\"SAE.RPM\");\nObdii.PidValue.English = rpm * 10;\n";
  YMemoryStream file;
  if (file.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) != YSTATUS_SUCCESS ||
      !WritePidScriptStream(&file, definition))
    Fail("psf seed");
  Write("psf_file", "saved", MemoryContents(file));
  // The priority is 2^32 - 1, beyond a signed 32-bit number, while the definition keeps its
  // priority as int32_t. The definition also sits one level deeper than in a saved file.
  Write("psf_file", "plain-other-root",
        Text("<other><pid_script_file><unique_id>X</unique_id><priority>4294967295</priority>"
             "<pid_script>a\nb</pid_script></pid_script_file></other>"));
  // Four numbers of 32 bits, high byte first, in the order the target reads them: priority 2,
  // English precision -2 (FF FF FF FE), metric precision 3, execution order 1.
  Bytes made = {0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 3, 0, 0, 0, 1};
  made = Append(made, Text("SCRIPT.001"));
  // The identifier above comes without a zero before it, and each of these six texts is led by
  // one, which makes the seven the target expects. The last is the script; its tab and line feeds
  // are characters that must come back unchanged.
  for (const char* text : {"name", "SCRIPT", "maker", "psi", "kPa", "var a = 1;\n\tvar b = a;\n"}) {
    made.push_back(0);
    made = Append(made, Text(text));
  }
  Write("psf_file", "made", made);
}

// Typed terminal messages: the example of the tab's label, a logged line's
// bytes sent again, and the other prefix with a run of blanks.
void TerminalMessageSeeds() {
  Write("terminal_message", "example", Text("68 6A F1 01 00"));
  Write("terminal_message", "logged-form", Text("$48 $6B $10 $41 $0C"));
  Write("terminal_message", "prefixes", Text(" 0x1f  7\t$a "));
}

// The document as a file saved encoded ("saved") and as plain text
// ("plain"); frees the document.
void WriteSavedAndPlain(const std::string& target, YTinyXmlDocument* document) {
  YMemoryStream encoded;
  // Opening the stream and saving into it are one test. The document stays usable after a save, so
  // the plain text below is taken from the same one.
  if (encoded.Open(nullptr, YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) != YSTATUS_SUCCESS ||
      YXmlSaveStream(&encoded, document, YXML_SAVE_ZLIB) != 1)
    Fail(target);
  Write(target, "saved", MemoryContents(encoded));
  YString text;
  if (YXmlSaveString(text, document) != 1) Fail(target + " text");
  YXmlFreeDocument(document);
  Write(target, "plain", Text(text.c_str()));
}

// Dashboard layout files: the four gauge types and a graph, table and map
// as Save Dashboard Layout writes them (encoded) and as plain text.
void DashboardLayoutSeeds() {
  std::vector<DashboardLayoutEntry> entries;
  // Each gauge is moved 5.125 further across and down: 0, 5.125, 10.25 and 15.375. The step has an
  // exact binary form, so the positions are written without rounding.
  double at = 0;
  for (uint32_t type : {kGaugeDial, kGaugeDigital, kGaugeBar, kGaugeAnalogMeter}) {
    auto gauge = std::make_unique<DashboardGauge>();
    gauge->GetInfo().gaugeType = type;
    gauge->GetInfo().parameter.uniqueId = "SAE.RPM";
    // The entry takes over the gauge, and the local pointer is empty afterwards, so type and
    // parameter are set before this line.
    entries.push_back({{at, at, 25, 25}, std::move(gauge)});
    at += 5.125;
  }
  // One default item of each other kind. The position is 20.5 by now and is the same for the
  // three, so they overlap.
  for (int32_t kind : {kDashboardGraph, kDashboardTable, kDashboardMap})
    entries.push_back({{at, 0, 40, 30}, CreateDashboardItem(kind)});
  auto map = std::make_unique<DashboardMap>();
  map->GetInfo().columnParameter = {"SAE.RPM", 0};
  map->GetInfo().rowParameter = {"SAE.MAP", 1};
  map->GetInfo().cellParameter = {"SAE.ECT", 0};
  map->GetInfo().showValueType = kMapDeviation;
  entries.push_back({{0, 50, 50, 50}, std::move(map)});
  auto table = std::make_unique<DashboardTable>();
  for (const char* id : {"SAE.RPM", "SAE.VSS", "SAE.ECT", "SAE.MAP", "SAE.IAT"})
    table->GetInfo().parameters.push_back({id, 0});
  // Changes the columns a new table already has: the first is hidden and the fourth replaced. The
  // default list must therefore have at least four columns.
  table->GetInfo().columns[0].show = false;
  table->GetInfo().columns[3] = {true, kTableValue, 1, 80, 1};
  entries.push_back({{50, 50, 50, 50}, std::move(table)});
  YTinyXmlDocument* document = NewLayoutFileDocument();
  WriteLayoutEntries(YXmlGetRootElement(document), entries);
  // Also frees the document, so it must not be used after this call.
  WriteSavedAndPlain("dashboard_layout", document);
  // A graph whose stored numbers are out of every range.
  Write("dashboard_layout", "graph-edges",
        Text("<virtual_dashboard_layout_file><virtual_dashboard_layout><graph><graph_info><zoom_factor>-1</zoom_fa"
             "ctor><line2d_parameter_info_0><parameter_info><active>yes</active><parameter_index>99</parameter_ind"
             "ex><y_axis_info><axis_info><auto_adjust_increment>nan</auto_adjust_increment><text_area_index>429496"
             "7295</text_area_index><large_tick_count>2000000000</large_tick_count></axis_info></y_axis_info></par"
             "ameter_info></line2d_parameter_info_0></graph_info></graph></virtual_dashboard_layout></virtual_dash"
             "board_layout_file>"));
  // Element names in another case, a comment, an empty dial and a map with only part of its
  // rectangle: content that a reader has to skip, keep or fill in.
  Write("dashboard_layout", "kept-nodes",
        Text("<VIRTUAL_DASHBOARD_LAYOUT_FILE><virtual_dashboard_layout><!-- c --><Graph><graph_info><a>1</a>"
             "</graph_info></Graph><dial/><map><rect_double><x>1.5</x></rect_double></map>"
             "</virtual_dashboard_layout></VIRTUAL_DASHBOARD_LAYOUT_FILE>"));
  // Counts as large as a signed 32-bit number holds, and a table's items
  // without parameters and short column list.
  Write("dashboard_layout", "huge-map-and-loose-table",
        Text("<virtual_dashboard_layout_file><virtual_dashboard_layout><map><map_info>"
             "<column_count>2147483647</column_count><row_count>2147483647</row_count>"
             "<column_size>4294967295</column_size><column_minimum_range>1</column_minimum_range>"
             "<column_maximum_range>1</column_maximum_range><cell_value_format_string>%n%s</cell_value_format_string>"
             "</map_info></map><table><table_info><pid_array><pid_array><pid_array_item/><x><dashboard_parameter>"
             "<unique_id>SAE.RPM</unique_id></dashboard_parameter></x></pid_array></pid_array><column_list><a/>"
             "<b><column_info><column_type>9</column_type></column_info></b></column_list></table_info></table>"
             "</virtual_dashboard_layout></virtual_dashboard_layout_file>"));
}

// Drag strip runs: a finished run as Save Run writes it (encoded) and as
// plain text, and an older file without the quarter-mile speed.
void DragStripRunSeeds() {
  TimeSlipData slip;
  slip.time_slip_time = 1700000000;
  double value = 0.25;
  // The table gives a pointer to each member, so a new field is filled without a change here. The
  // values are 1.75, 3.25, 4.75 and so on: each differs from the others, which would show two
  // fields exchanged, and each is exact in binary.
  for (const TimeSlipField& field : kTimeSlipFields) slip.*field.value = (value += 1.5);
  // The document made here is handed over and freed by the called function.
  WriteSavedAndPlain("drag_strip_run", WriteDragStripRunDocument(slip));
  Write("drag_strip_run", "older",
        Text("<PYROLTJ2534_DRAG_STRIP_RUN><time_slip_data><time_slip_time>12</time_slip_time>"
             "<quarter_mile_time>13.4</quarter_mile_time></time_slip_data></PYROLTJ2534_DRAG_STRIP_RUN>"));
}

// Calculator key presses: a chain of operations, functions with the
// modifier boxes, the integer keys and the memory.
void CalculatorKeySeeds() {
  using K = CalculatorKey;
  const auto keys = [](std::initializer_list<K> sequence) {
    Bytes bytes;
    // A key is stored as its number in the enumeration. If keys are renumbered or inserted, old
    // seeds mean other presses, so write them again.
    for (K key : sequence) bytes.push_back(uint8_t(key));
    return bytes;
  };
  // Operators entered one after another without an equals between them, then equals twice, which
  // tries what a repeated press does.
  Write("calculator_keys", "chain",
        keys({K::Digit2, K::Add, K::Digit3, K::Subtract, K::Digit4, K::Divide, K::Digit8, K::Equals, K::Equals}));
  Write("calculator_keys", "functions",
        keys({K::Digit3, K::Digit0, K::Sin, K::Inv, K::Cos, K::Hyp, K::Tan, K::Digit5, K::Point, K::Digit5,
              K::Factorial, K::Ln, K::Log, K::Pi, K::NthRoot, K::Digit3, K::Equals}));
  // Includes a remainder by zero: 7 is negated and then taken modulo 0.
  Write("calculator_keys", "integers",
        keys({K::Digit7, K::Negate, K::Modulo, K::Digit0, K::Equals, K::Digit6, K::Xor, K::Digit3, K::Or, K::Digit1,
              K::And, K::Digit9, K::Equals, K::Complement}));
  Write("calculator_keys", "memory",
        keys({K::Digit1, K::Digit2, K::Point, K::Digit5, K::Backspace, K::MemoryStore, K::MemoryAdd, K::MemoryRecall,
              K::Reciprocal, K::Square, K::Cube, K::Root, K::MemoryClear, K::Clear, K::AllClear}));
}

// Export cells: a header row and a frame row with a quoted name, a comma in
// a text and a formula-like text; a cell of line breaks alone.
void CsvRoundtripSeeds() {
  const auto cell = [](bool text, const std::string& bytes) {
    // The top bit marks a text and the other seven hold the length, so a cell may have at most 127
    // bytes. "Frame Number" has 12, which gives 0x8C; the number "0" gives 0x01.
    Bytes out{uint8_t((text ? 0x80 : 0) | bytes.size())};
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
  };
  const auto join = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  };
  // The two leading bytes give a table of two by two, and four cells follow. They must agree with
  // the number of cells.
  Write("csv_roundtrip", "header-and-frame",
        join({{2, 2}, cell(true, "Frame Number"), cell(true, "\"Boost\" kPa"), cell(false, "0"),
              cell(true, "=1+2,3")}));
  Write("csv_roundtrip", "line-breaks", join({{1, 1}, cell(true, "\r\n\r")}));
}

// Configuration files: version 2 with tabs, alerts and a password, version 1
// with four layouts, and the version 2 file encoded as the program saves it.
// Texts typed into the designer's list rows and its editors' entries: the
// reader byte (0 points, 1 path items, 2 colour stops, 3 integers, 4 doubles,
// 5 to 7 the point, path and colour-stop entries), then the text.
void DesignerListTextSeeds() {
  const auto seed = [](uint8_t reader, const char* text) { return Append(Bytes{reader}, Text(text)); };
  // The last point is cut off after its first digits, as while someone is still typing.
  Write("designer_list_text", "points", seed(0, "[10, 20]  [30.5, 40]  [3"));
  Write("designer_list_text", "path", seed(1, "move_to(50, 30);  line_to(70, 70);  curve_to(35, 70, 35, 50, 50, 50);  close_path();"));
  Write("designer_list_text", "stops", seed(2, "[50, (255, 0, 0), 128]  [100, (0, 0, 0), 255]"));
  // A fraction, a word and a negative number among the integers, and a comma without a blank after
  // it.
  Write("designer_list_text", "integers", seed(3, "1.5, abc, -1,9"));
  Write("designer_list_text", "doubles", seed(4, "1e3, 0.1234567,nan"));
  Write("designer_list_text", "point_entry", seed(5, "12.5, 40"));
  Write("designer_list_text", "path_entry", seed(6, "curve_to(35, 70, 35, 50, 50, 50);"));
  Write("designer_list_text", "stop_entry", seed(7, "[50, (255, 0, 0), 128]"));
}

// Alerts as the tab writes them: none, one without a sound, and one with a
// WAV sound and two conditions (one with an operator code from a newer
// writer); the WAV check's seeds are the sound alone and cut short.
void AlertSeeds() {
  const Bytes wav = MakeWav(16);
  std::vector<AlertEntry> alerts(2);
  alerts[0].alert.alertName = "Overrev";
  alerts[1].alert.alertName = "Hot";
  alerts[1].alert.playSound = true;
  alerts[1].alert.addBookmark = true;
  // Only the second alert gets a sound; the first keeps the state without one.
  SetAlertSound(alerts[1].alert, wav);
  alerts[1].conditions.resize(2);
  alerts[1].conditions[0].conditionValue = "3000";
  // The other fields of both conditions stay at their defaults, so this number is the only unusual
  // thing about the second one.
  alerts[1].conditions[1].conditionOperator = 7;
  const auto write = [](const std::vector<AlertEntry>& list) {
    YTinyXmlDocument* document = YXmlNewDocument();
    // The list is hung into the document before saving, so freeing the document below also ends
    // the list.
    YXmlAppendChild(YXmlCreateRootElement(document, "alerts_data"), WriteAlertsList(list));
    YString text;
    YXmlSaveString(text, document);
    YXmlFreeDocument(document);
    return Text(text.c_str());
  };
  Write("alerts_list", "empty", write({}));
  Write("alerts_list", "two-alerts", write(alerts));
  Write("wav_header", "tone", wav);
  // The end is missing while the header is unchanged, so the sizes in the header promise more than
  // the file has.
  Write("wav_header", "cut", Bytes(wav.begin(), wav.end() - 3));
}

// A picture's header in each format the reader knows, and a PNG cut short.
void ImageHeaderSeeds() {
  // Takes the string's own length. Text would stop at the first zero byte, and picture headers are
  // full of them.
  const auto bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
  const std::string png = imagetest::ZeroPng(3, 2);
  Write("image_header", "png", bytes(png));
  // 20 bytes are the signature (8), the first chunk's length (4), its name (4) and the width (4):
  // the file ends just before the height.
  Write("image_header", "png-cut", bytes(png.substr(0, 20)));
  Write("image_header", "jpeg", bytes(imagetest::Jpeg(640, 480)));
  // In a BMP a negative height means that the rows run from top to bottom, so the reader must give
  // 480 and not a negative number.
  Write("image_header", "bmp", bytes(imagetest::Bmp(640, -480)));
  // An icon with both kinds of image inside. In an icon a bitmap's height counts the colour rows
  // and the mask rows, so 16 by 32 describes a picture of 16 by 16.
  Write("image_header", "ico", bytes(imagetest::Ico({imagetest::DibHeader(16, 32), png})));
  // The values are width, height, number of colours and characters per pixel.
  Write("image_header", "xpm", bytes(imagetest::Xpm("16 8 2 1")));
}

void ConfigFileSeeds() {
  // Kept as one text because two seeds use it: as it stands and encoded through a file. The second
  // tab has no layout but settings, and the third has no title and empty data.
  const char* const version2 =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
      "<pyroltj2534_configuration_file password=\"\"><vexdral_configuration_data>"
      "<version major=\"2\" minor=\"0\" /><connection_info_data><primary_ecu>2024</primary_ecu>"
      "</connection_info_data><vehicle_info_data><vin>1FTEST</vin></vehicle_info_data>"
      "<dynamic_tab_list><dynamic_tab_item><tab_title>Graphs</tab_title><tab_type>1</tab_type>"
      "<dynamic_tab_item_data><virtual_dashboard_layout><box/></virtual_dashboard_layout></dynamic_tab_item_data>"
      "</dynamic_tab_item><dynamic_tab_item><tab_title>Vortyx</tab_title><tab_type>2</tab_type>"
      "<dynamic_tab_item_data><vortyx_settings><zoom_factor>1.5</zoom_factor></vortyx_settings>"
      "</dynamic_tab_item_data></dynamic_tab_item><dynamic_tab_item><tab_type>3</tab_type>"
      "<dynamic_tab_item_data/></dynamic_tab_item></dynamic_tab_list>"
      "<pid_config_data><vehicle_pid_info_v1/><selected_pid_list><pid>SAE.RPM</pid></selected_pid_list>"
      "<pid_config_list><pid_config><unique_id>SAE.RPM</unique_id><unit_system>1</unit_system>"
      "<priority>2</priority></pid_config></pid_config_list></pid_config_data>"
      "<alerts_data><alerts_list><alert><name>Hot</name></alert></alerts_list></alerts_data>"
      "</vexdral_configuration_data></pyroltj2534_configuration_file>";
  Write("config_file", "version-2", Text(version2));
  Write("config_file", "password",
        Text("<PYROLTJ2534_CONFIGURATION_FILE password=\"$pbkdf2-sha256$1000$00ff$00ff\">"
             "<vexdral_configuration_data/></PYROLTJ2534_CONFIGURATION_FILE>"));
  // The older form has no list of tabs but four fixed elements, of which only the first has
  // content here.
  Write("config_file", "version-1",
        Text("<pyroltj2534_configuration_file><vexdral_configuration_data><version major=\"1\" minor=\"0\"/>"
             "<dashboard_a><box/></dashboard_a><dashboard_b/><dashboard_c/><dashboard_d/>"
             "</vexdral_configuration_data></pyroltj2534_configuration_file>"));
  char temporary[] = "/tmp/vexdral-fuzz-cfg-XXXXXX";
  const int fd = ::mkstemp(temporary);
  if (fd < 0) Fail("mkstemp");
  ::close(fd);
  // Writes to the path of the temporary file, whose descriptor is already closed. Success is 0.
  // The same codec number is used for the dyno pull.
  if (YWriteFileEncoded(temporary, version2, std::strlen(version2), 6, nullptr) != 0) Fail("config_file");
  Write("config_file", "encoded", ReadFile(temporary));
  ::unlink(temporary);
}

// Dyno pulls as the dyno tab saves them: three samples with the user's
// figures as plain XML and encoded (codec 6), and a file without figures.
void DynoPullSeeds() {
  // The figures agree with each other. The samples are 400 ms apart, and the English speeds are
  // the metric ones times 0.621371: 33 gives 20.505. The tire diameter is the rim plus two side
  // walls: 17 + 2 * 225 * 0.45 / 25.4 = 24.972. Keep this when changing a value, so the seed stays
  // a believable pull.
  const char* const pull =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
      "<pyroltj2534_dyno_pull><dyno_data_samples>"
      "<dyno_data_sample_item><unique_id>SAE.VSS</unique_id><pid_value_type>1</pid_value_type>"
      "<english_value>20.505000</english_value><metric_value>33.000000</metric_value>"
      "<english_value_string>21</english_value_string><metric_value_string>33</metric_value_string>"
      "<time_stamp>1000</time_stamp></dyno_data_sample_item>"
      "<dyno_data_sample_item><unique_id>SAE.VSS</unique_id><pid_value_type>1</pid_value_type>"
      "<english_value>24.233000</english_value><metric_value>39.000000</metric_value>"
      "<english_value_string>24</english_value_string><metric_value_string>39</metric_value_string>"
      "<time_stamp>1400</time_stamp></dyno_data_sample_item>"
      "<dyno_data_sample_item><unique_id>SAE.VSS</unique_id><pid_value_type>1</pid_value_type>"
      "<english_value>27.962000</english_value><metric_value>45.000000</metric_value>"
      "<english_value_string>28</english_value_string><metric_value_string>45</metric_value_string>"
      "<time_stamp>1800</time_stamp></dyno_data_sample_item>"
      "</dyno_data_samples><dyno_user_specs><dyno_time>1700000000</dyno_time><unit_system>0</unit_system>"
      "<tire_width>225</tire_width><tire_ratio>45</tire_ratio><rim_diameter>17</rim_diameter>"
      "<tire_diameter>24.972</tire_diameter><final_drive_ratio>2.881</final_drive_ratio>"
      "<vehicle_mass_pounds>3000</vehicle_mass_pounds></dyno_user_specs></pyroltj2534_dyno_pull>";
  Write("dyno_pull", "three-samples", Text(pull));
  Write("dyno_pull", "no-figures", Text("<PYROLTJ2534_DYNO_PULL><dyno_data_samples/></PYROLTJ2534_DYNO_PULL>"));
  char temporary[] = "/tmp/vexdral-fuzz-dyn-XXXXXX";
  const int fd = ::mkstemp(temporary);
  if (fd < 0) Fail("mkstemp");
  ::close(fd);
  // The length is passed explicitly, so the file holds the text without its closing zero.
  if (YWriteFileEncoded(temporary, pull, std::strlen(pull), 6, nullptr) != 0) Fail("dyno_pull");
  Write("dyno_pull", "encoded", ReadFile(temporary));
  ::unlink(temporary);
}

// Adapter streams: one selector byte, then what the adapter sends.
void AdapterSeeds() {
  const Bytes engineSpeed = SimAutotap::Frame({0xC0}, {0x07, 0xE8, 0x04, 0x41, 0x0C, 0x1A, 0xF8, 0, 0, 0});
  Write("autotap_receive", "can-answer", Append({0}, engineSpeed));
  // The first frame announces 0x014, which is 20 bytes, and carries 6. The one consecutive frame
  // adds 7, so 13 of 20 arrive and the message stays unfinished.
  Bytes multi = Append({0}, SimAutotap::Frame({0xC0}, {0x07, 0xE8, 0x10, 0x14, 0x49, 0x02, 0x01, 0x31, 0x47, 0x31}));
  multi = Append(multi, SimAutotap::Frame({0xC0}, {0x07, 0xE8, 0x21, 0x4A, 0x43, 0x35, 0x34, 0x34, 0x34, 0x52}));
  Write("autotap_receive", "can-first-and-consecutive", multi);
  Write("autotap_receive", "j1850-answer", Append({1}, SimAutotap::Frame({0xC0}, {0x48, 0x6B, 0x10, 0x41, 0x0D, 0x20})));
  Bytes responses = {2, 0x55};
  for (const Bytes& part : {Bytes{0x80, 3, 0, 2}, Bytes{0x81, 20, 3, 14}, Bytes{0x82, 'L', 'D', 'V'}, Bytes{0x83, 6},
                            Bytes{0x84, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, Bytes{0x87, 0, 2},
                            Bytes{0x93}}) {
    responses = Append(responses, SimAutotap::Frame(part, {}));
  }
  Write("autotap_receive", "command-responses", responses);

  // The target takes the selector modulo 9 as an index: 6 picks the code 0x0080. In the stream the
  // byte after 0x02 is the length of what follows, here 10: two identifier bytes and 8 of data.
  Write("ozen_receive", "can-11bit", {6, 0x02, 10, 0x07, 0xE8, 0x04, 0x41, 0x0C, 0x1A, 0xF8, 0, 0, 0});
  // Length 12 here, since a 29-bit identifier takes four bytes before the 8 of data. Selector 8
  // picks the last protocol code, 0x0200.
  Write("ozen_receive", "can-29bit-first-frame",
        {8, 0x02, 12, 0x18, 0xDA, 0xF1, 0x10, 0x10, 0x14, 0x49, 0x02, 0x01, 0x31, 0x47, 0x31});
  Write("ozen_receive", "j1850-short", {4, 0x02, 0x05, 0x48, 0x6B, 0x10, 0x41, 0x0D});
  // The top bit of 0x86 makes the target read replies to chip commands too; the rest, 6, picks the
  // same protocol as the first seed.
  Write("ozen_receive", "chip-replies", {0x86, 0x03, 0x12, 0x34, 0x02, 0x00, 0x06, 0x00, 0x42});

  Write("avt_receive", "vehicle-messages", {0, 0x06, 0x00, 0x48, 0x6B, 0x10, 0x41, 0x0D, 0x01, 0x00, 0x04, 0x01, 1, 2, 3});
  Write("avt_receive", "long-forms", {0, 0x11, 0x02, 0x00, 0x48, 0x12, 0x00, 0x03, 1, 2, 3, 0x00, 0x91, 0x07});
  Write("avt_receive", "command-replies",
        {1, 0x91, 0x12, 0x92, 0x04, 0x01, 0x91, 0x02, 0x91, 0x07, 0x62, 0x40, 0x00, 0x06, 0x00, 0x48, 0x6B, 0x10, 0x41, 0x00});
}

// Auxiliary-input streams: bursts, each a length byte and its bytes.
Bytes Bursts(const std::vector<Bytes>& bursts) {
  Bytes bytes;
  for (const Bytes& burst : bursts) {
    // The length is one byte, so a burst must not be longer than 255 bytes: a longer one would be
    // stored with a shortened length, and the rest read as further bursts.
    bytes.push_back(uint8_t(burst.size()));
    bytes = Append(bytes, burst);
  }
  return bytes;
}

void AuxInputSeeds() {
  SimLm1Reading lm1;
  SimLc1Reading lc1;
  std::vector<uint16_t> chain = SimLc1Words(lc1);
  const std::vector<uint16_t> lm1Words = SimLm1Words(lm1);
  // Puts the words of the second device behind those of the first, so one packet carries a chain
  // of two.
  chain.insert(chain.end(), lm1Words.begin(), lm1Words.end());
  Write("lm1_decode", "protocol-1", Bursts({SimLm1Packet(lm1)}));
  Write("lm1_decode", "protocol-2-chain", Bursts({SimLm1Protocol2Packet(chain)}));
  // A whole packet followed by the start of another in one burst, then two bursts that end within
  // or right after a header.
  Write("lm1_decode", "cut-and-header-only",
        Bursts({Append(SimLm1Packet(lm1), SimCut(SimLm1Packet(lm1), 5)), {0x80, 0x00}, {0x80}}));

  Write("aem_decode", "afr-and-lambda", Bursts({Append(SimAemLine("14.7"), SimAemLine("0.98")), SimAemLine("")}));
  // The second burst is the bare number, without what SimAemLine puts around it, so it is not a
  // complete line.
  Write("aem_decode", "refused-and-cut", Bursts({SimAemLine("-1.0"), Text("14.7")}));

  SimZeitronixReading ztx;
  const Bytes frame = SimZeitronixFrame(ztx);
  Write("zeitronix_decode", "frames", Bursts({Append(frame, frame)}));
  // The frame is divided after 9 bytes and sent in two bursts, with a stray zero byte before it.
  // The decoder has to skip the zero and keep the first part until the rest comes.
  Write("zeitronix_decode", "split-and-stray", Bursts({Append({0x00}, SimCut(frame, 9)), Bytes(frame.begin() + 9, frame.end())}));

  // TechEdge and KSN streams: the target's selector byte, then what the module sends (the import
  // takes the logger's bytes alone).
  Write("techedge_frame", "frame-1-5", Append({0}, SimTechEdgeFrame1_5(0x1000, 0x8000, 0x4000)));
  // Three bytes of noise stand between the selector and the frame, so the reader has to find the
  // frame's start by itself.
  Write("techedge_frame", "frame-2-0-after-noise",
        Append({1, 0x00, 0x5A, 0x11}, SimTechEdgeFrame2_0(0x9000, 0x1234, 0x5678, 0x9ABC)));
  Write("ksn_stream", "two-frames",
        Append(Append({0x06}, SimKsnFrame({{0, 0, 135}, {1, 0, 400}})), SimKsnFrame({{2, 0, 90}})));
  const Bytes download = SimKsnDownload(2, {{{0, 0, 135}}, {{0, 1, 136}, {3, 0, 7}}, {{20, 0, 1023}}});
  // The same download goes to two targets: the stream target needs its selector in front, the
  // import only the byte 0x12.
  Write("ksn_stream", "download", Append({0x0B, 0x12}, download));
  Write("ksn_import", "download", Append({0x12}, download));
  // The program walk's logger sends this recording.
  Write("ksn_import", "recording-50", Append({0x12}, SimKsnRecording(50)));
}

// Returns 2 for a wrong call, while a seed that cannot be made ends the program with 1 through
// Fail.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
    return 2;
  }
  // Must come before the calls below, which build their paths from it.
  folder = argv[1];
  // The seed functions pass nothing to each other apart from the environment that SettingsSeeds
  // changes. A new one has to be called here, or its seeds are never written.
  BlobSeeds();
  TextCodecSeeds();
  EncodedStreamSeeds();
  XmlSeeds();
  SettingsSeeds();
  LogSeeds();
  LogJournalSeeds();
  ImageSeeds();
  KelvoSeeds();
  KelvoObjectSeeds();
  VgzFileSeeds();
  CanJoinSeeds();
  MessageMatchSeeds();
  DiagnosticAnswerSeeds();
  SimRequestSeeds();
  PassThruSeeds();
  SqlFileSeeds();
  TarnvikFileSeeds();
  VehicleXmlSeeds();
  ObdiiDatabaseSeeds();
  ElmReceiveSeeds();
  J2534DeviceFileSeeds();
  T16ResponseSeeds();
  HidDescriptorSeeds();
  ConfigXmlSeeds();
  ConfigFileSeeds();
  DebugLogSeeds();
  FormatValueSeeds();
  ConversionFormulaSeeds();
  GaugeXmlSeeds();
  DashboardLayoutSeeds();
  DashboardTemplateSeeds();
  SearchMatchSeeds();
  PsfFileSeeds();
  TerminalMessageSeeds();
  CalculatorKeySeeds();
  DragStripRunSeeds();
  CsvRoundtripSeeds();
  AlertSeeds();
  ImageHeaderSeeds();
  DesignerListTextSeeds();
  DynoPullSeeds();
  AdapterSeeds();
  AuxInputSeeds();
  return 0;
}
