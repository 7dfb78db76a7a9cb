#pragma once

#include <expat.h>

#include <string>
#include <string_view>

namespace schedule {

// Takes an XML part as expat reads it: elements by their local names (prefixes set aside, so
// that "x:row" and "row" read alike, as do the transitional and the strict namespaces), their
// attributes, and their text in pieces.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void Start(std::string_view name, const char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view /*text*/) {}
};

// An attribute's value by its local name; namespaced asks for one with a prefix ("r:id"),
// otherwise one without. Nothing where the element has none.
const char* AttributeOf(const char** attributes, std::string_view localName,
                        bool namespaced = false);

// expat over one part, fed as it is inflated: memory does not grow with the part. A document
// type declaration is refused, for a workbook has none and entities are what a hostile file
// would expand.
class XmlStream {
 public:
  explicit XmlStream(XmlHandler& handler);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // False once the bytes are not well-formed XML, or the handler stopped: Error() says why.
  bool Feed(std::string_view bytes);
  // The end of the part: false when it is cut short.
  bool Finish();

  // For the handler: ends the reading with a fault of its own.
  void Stop(std::string message);

  const std::string& Error() const { return error_; }

 private:
  static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes);
  static void OnEnd(void* self, const XML_Char* name);
  static void OnText(void* self, const XML_Char* text, int length);
  static void OnDoctype(void* self, const XML_Char* name, const XML_Char* system,
                        const XML_Char* id, int internal);
  bool Parse(const char* bytes, int size, bool last);

  XmlHandler& handler_;
  XML_Parser parser_;
  std::string error_;
};

}  // namespace schedule
