/*
 * Reads and writes engine values through untyped pointers, which two local helpers cast back to
 * SpiderMonkey types. The simple tests and setters touch only the viewed slot, while the text
 * conversions need the engine context and give up when the calling thread does not own it. A call
 * hands out views straight into its argument and result slots, so a view copies nothing and must
 * not outlive the call.
 */
#include "engine/script/YScriptValue.h"

#include <js/CharacterEncoding.h>
#include <js/Conversions.h>

#include <cstring>
#include <utility>

#include "engine/script/internal/YScriptEngine.h"

namespace {

JS::Value& Of(void* value) { return *static_cast<JS::Value*>(value); }
JS::CallArgs& ArgsOf(void* args) { return *static_cast<JS::CallArgs*>(args); }

}  // namespace

bool YScriptValue::IsUndefined() const { return Of(value_).isUndefined(); }
bool YScriptValue::IsNull() const { return Of(value_).isNull(); }
bool YScriptValue::IsBoolean() const { return Of(value_).isBoolean(); }
// Tests the representation, so a whole number held as a double gives false here but true in
// IsNumber.
bool YScriptValue::IsInteger() const { return Of(value_).isInt32(); }
bool YScriptValue::IsNumber() const { return Of(value_).isNumber(); }
bool YScriptValue::IsString() const { return Of(value_).isString(); }

bool YScriptValue::ToBoolean() const {
  return JS::ToBoolean(JS::HandleValue::fromMarkedLocation(&Of(value_)));
}

bool YScriptValue::ToInt32(int32_t& out) const {
  const JS::Value& value = Of(value_);
  if (value.isInt32()) {
    out = value.toInt32();
  } else if (value.isDouble()) {
    // Wraps modulo 2^32 rather than clamping: -1.9 gives -1, 4294967297.5 gives 1, and NaN or an
    // infinity gives 0.
    out = JS::ToInt32(value.toDouble());
  } else {
    return false;
  }
  return true;
}

bool YScriptValue::ToNumber(double& out) const {
  const JS::Value& value = Of(value_);
  if (!value.isNumber()) return false;
  out = value.toNumber();
  return true;
}

void YScriptValue::SetNull() {
  if (writable_) Of(value_).setNull();
}

void YScriptValue::SetBoolean(bool value) {
  if (writable_) Of(value_).setBoolean(value);
}

void YScriptValue::SetInteger(int32_t value) {
  if (writable_) Of(value_).setInt32(value);
}

void YScriptValue::SetNumber(double value) {
  // Values share their bits with type tags, so a NaN with arbitrary payload bits could read as
  // another type; it is stored in the one canonical form.
  if (writable_) Of(value_) = JS::CanonicalizedDoubleValue(value);
}

YString YScriptValueToText(YScriptContext&, const YScriptValue& value) {
  JSContext* cx = YScriptEngine::Get().Owned();
  if (!cx) return YString();
  // ToString may run script code and collect garbage, so the value is rooted first.
  JS::RootedValue held(cx, Of(value.value_));
  JS::RootedString text(cx, JS::ToString(cx, held));
  JS::UniqueChars bytes = text ? JS_EncodeStringToUTF8(cx, text) : nullptr;
  return bytes ? YString(bytes.get()) : YString();
}

bool YScriptTextToString(YScriptContext&, const char* text, YScriptValue& value) {
  JSContext* cx = YScriptEngine::Get().Owned();
  if (!cx || !value.writable_) return false;
  // Host texts that are not valid UTF-8 still convert, with U+FFFD for what
  // is malformed.
  const char* bytes = text ? text : "";
  size_t length = 0;
  JS::UniqueTwoByteChars chars(
      JS::LossyUTF8CharsToNewTwoByteCharsZ(cx, JS::UTF8Chars(bytes, std::strlen(bytes)), &length,
                                           js::MallocArena)
          .get());
  // The string takes over the buffer; the explicit length leaves out the terminator and keeps
  // value untouched if creation fails.
  JSString* string = chars ? JS_NewUCString(cx, std::move(chars), length) : nullptr;
  if (!string) return false;
  Of(value.value_).setString(string);
  return true;
}

uint32_t YScriptCall::ArgCount() const { return ArgsOf(args_).length(); }

YScriptValue YScriptCall::Arg(uint32_t i) const {
  JS::CallArgs& args = ArgsOf(args_);
  if (i < args.length()) return YScriptValue(args[i].address(), false);
  // This undefined is shared by the whole engine, so the view must stay read-only.
  return YScriptValue(const_cast<JS::Value*>(JS::UndefinedHandleValue.address()), false);
}

YScriptValue YScriptCall::Result() const {
  return YScriptValue(ArgsOf(args_).rval().address(), true);
}
