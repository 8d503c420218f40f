// The agreement window's texts and rules.
#include "frame/agreement_rules.h"

#include "store/catalogue_loader.h"
#include "store/defaults_files.h"
#include "store/price_list.h"
#include "store/shared.h"
#include "store/store.h"

namespace frame::agreement {

// Returns the fixed lines as Qt strings. The array is sized by AgreementLines from the header, so
// the count of lines and that constant must agree.
QStringList AgreementText()
{
    static const char* const lines[AgreementLines] = {
        "END USER LICENSE AGREEMENT",
        "Please read this agreement before you use the program. By pressing the accept button you agree",
        "to its terms. If you do not agree, press EXIT and the program ends without reading any data.",
        "1. LICENSE. Corvane Products grants you a non-exclusive, non-transferable license to install and",
        "use one copy of this program on one computer at a time, for designing and pricing sound",
        "masking and paging systems in the course of your own business.",
        "2. COPYRIGHT. The program, its product and price data, its pictures and its user manual are",
        "owned by Corvane Products and are protected by copyright law and international treaties.",
        "You may make one copy of the program for backup purposes only.",
        "3. RESTRICTIONS. You may not rent, lease, lend, sell or sublicense the program, and you may",
        "not reverse engineer, decompile or disassemble it, except where the law expressly allows it.",
        "You may not remove or alter any copyright notice shown by the program or printed with",
        "its reports.",
        "4. PRODUCT AND PRICE DATA. The products, prices and ratings built into the program are",
        "supplied for estimating only. They may change without notice and are valid until the term",
        "date of the price list. After that date ask your supplier for a current pricing file.",
        "5. DESIGN RESULTS. The speaker layouts, equipment lists, wire lengths, labor figures and",
        "prices the program produces are estimates. You remain responsible for checking every design",
        "against the site, the applicable codes and the manufacturer's installation instructions",
        "before you quote, order or install equipment.",
        "6. YOUR DATA. Project files, your company data and your default settings are kept on your",
        "computer. Keep your own backup copies of them; they are not sent anywhere by the program.",
        "7. NO WARRANTY. The program is provided \"as is\", without warranty of any kind, express or",
        "implied, including warranties of merchantability and fitness for a particular purpose.",
        "8. LIMITATION OF LIABILITY. In no event shall Corvane Products or its dealers be liable for",
        "any lost profits, lost data, or incidental, special or consequential damages arising out of",
        "the use of or the inability to use the program, even if advised of the possibility of such",
        "damages. In any case the liability is limited to the amount paid for the program.",
        "9. TERMINATION. This license ends automatically if you fail to comply with any of its terms.",
        "When it ends you must stop using the program and destroy all copies of it.",
        "10. UPDATES. Updated product data and new editions of the program may be offered by your",
        "supplier. Each update is covered by this agreement unless it comes with its own.",
        "11. EXPORT. You agree to comply with all export laws that apply to the program.",
        "12. GOVERNING LAW. This agreement is governed by the laws of the state in which Corvane",
        "Products has its principal place of business.",
        "13. ENTIRE AGREEMENT. This is the entire agreement between you and Corvane Products about",
        "the program and replaces any prior statement, proposal or understanding about it.",
        "If any part of this agreement is held invalid, the rest of it remains in force.",
        "Questions about this agreement may be sent to your supplier or to Corvane Products.",
        "Copyright Corvane Products. All rights reserved.",
    };
    QStringList out;
    // fromLatin1 because the lines are narrow char literals.
    for (const char* line : lines) out << QString::fromLatin1(line);
    return out;
}

QString AgreementNote()
{
    // The two sentences are joined with the two-space spacing used inside each literal.
    return QStringLiteral("NOTE:  The product database is part of this program; nothing else is needed to run it.") +
           QStringLiteral("  To maximize program value, a spreadsheet application (for the workbook) and a document "
                          "viewer (for the user manual) should be available.");
}

std::optional<platform::Message> PriceListWarning(const QDate& today)
{
    // PriceListExpired is called before the validity check on every call, so its stored date text
    // is updated even when no warning follows.
    const bool expired = store::PriceListExpired(today);
    // No warning when the term date is unknown (invalid) or today is not past it.
    if (!store::Run().PriceTermDate.isValid() || !expired) return std::nullopt;
    return platform::Message{
        QStringLiteral("The price list in this program may be out of date.  Please call 1-800-555-0142 for a new "
                       "pricing file."),
        QStringLiteral("Program Warning"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

std::optional<platform::Message> LatePriceListWarning(const std::optional<QString>& catalogueFolder,
                                                      const QDate& today)
{
    // Without a folder, the term date already held in the run state is used unchanged.
    if (catalogueFolder) store::Run().PriceTermDate = store::ReadPriceTermDate(*catalogueFolder);
    // The silencing setting is tested first, so PriceListWarning and its date bookkeeping are
    // skipped when the warning is off.
    if (store::St().NoDateWarning) return std::nullopt;
    return PriceListWarning(today);
}

std::optional<platform::Message> SetNoDateWarning(bool on)
{
    // The setting changes in memory before the write and stays changed if the write fails. A
    // return of 0 from WriteDefaultsFile means the file was written. Any other value yields a
    // critical message with an empty title.
    store::St().NoDateWarning = on;
    if (store::WriteDefaultsFile(store::Run().DataPath) == 0) return std::nullopt;
    return platform::Message{QStringLiteral("Default data could not be saved in Gorvain."), QString(),
                             platform::Buttons::Ok, platform::Icon::Critical};
}

} // namespace frame::agreement
