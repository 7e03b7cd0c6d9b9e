/*
 * Keeps an ordered list of retained layers and shows one of them as its child, starting with the
 * first. initWithLayers and initWithArray reset the list through initLayers, which is also what
 * opens the list to addLayer. switchTo swaps the shown child by index. switchToAndReleaseCurrent
 * also drops the list's hold on the outgoing layer and leaves a null slot.
 */
#include "scene/CCLayerMultiplex.h"

#include "scene/ccCreate.h"

namespace tarra {

CCLayerMultiplex::~CCLayerMultiplex() { releaseLayers(); }

void CCLayerMultiplex::releaseLayers() {
    // The release macro skips null slots left by switchToAndReleaseCurrent.
    for (CCLayer* layer : m_layers) CC_SAFE_RELEASE(layer);
    m_layers.clear();
}

CCLayerMultiplex* CCLayerMultiplex::create() {
    // Only CCLayer::init runs, so m_hasLayers stays false and addLayer rejects every later layer.
    return ccAutoreleaseIfInitialised(new CCLayerMultiplex(),
                                      [](CCLayerMultiplex* m) { return m->CCLayer::init(); });
}

CCLayerMultiplex* CCLayerMultiplex::create(CCLayer* layer, ...) {
    va_list args;
    // The va_list is open only while the init lambda reads it. The argument list must end with a
    // null pointer, because the loop stops only there.
    va_start(args, layer);
    CCLayerMultiplex* multiplex = ccAutoreleaseIfInitialised(
        new CCLayerMultiplex(),
        [layer, &args](CCLayerMultiplex* m) { return m->initWithLayers(layer, args); });
    va_end(args);
    return multiplex;
}

// The trailing nullptr ends the variadic list after one layer.
CCLayerMultiplex* CCLayerMultiplex::createWithLayer(CCLayer* layer) { return create(layer, nullptr); }

CCLayerMultiplex* CCLayerMultiplex::createWithArray(CCArray* layers) {
    return ccAutoreleaseIfInitialised(new CCLayerMultiplex(),
                                      [layers](CCLayerMultiplex* m) { return m->initWithArray(layers); });
}

bool CCLayerMultiplex::initLayers() {
    if (!CCLayer::init()) return false;
    // Initialising again starts from an empty set of layers.
    if (m_enabledLayer < m_layers.size() && m_layers[m_enabledLayer])
        removeChild(m_layers[m_enabledLayer], true);
    // m_hasLayers is set only here, and it is what lets addLayer accept layers.
    releaseLayers();
    m_hasLayers = true;
    return true;
}

bool CCLayerMultiplex::initWithLayers(CCLayer* layer, va_list params) {
    if (!layer) {
        CCLog("CCLayerMultiplex::initWithLayers: no first layer");
        return false;
    }
    if (!initLayers()) return false;
    // Five is only a starting capacity; more layers still fit.
    m_layers.reserve(5);
    for (CCLayer* next = layer; next; next = va_arg(params, CCLayer*)) addLayer(next);
    showEnabledLayer();
    return true;
}

bool CCLayerMultiplex::initWithArray(CCArray* layers) {
    if (!layers || layers->count() == 0) {
        CCLog("CCLayerMultiplex::initWithArray: no layers");
        return false;
    }
    if (!initLayers()) return false;
    const unsigned int n = layers->count();
    m_layers.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        // Entries that are not layers are skipped. An array with no layers leaves the list empty,
        // so nothing is shown, yet init still returns true.
        if (auto* layer = dynamic_cast<CCLayer*>(layers->objectAtIndex(i))) addLayer(layer);
    }
    showEnabledLayer();
    return true;
}

void CCLayerMultiplex::showEnabledLayer() {
    // Always starts at index 0.
    m_enabledLayer = 0;
    if (!m_layers.empty()) addChild(m_layers[0]);
}

void CCLayerMultiplex::addLayer(CCLayer* layer) {
    if (!m_hasLayers || !layer) {
        CCLog("CCLayerMultiplex::addLayer: %s", layer ? "multiplexer made without layers" : "null layer");
        return;
    }
    layer->retain();
    m_layers.push_back(layer);
}

// An index past the end or a slot that gave up its layer would leave nothing to show.
bool CCLayerMultiplex::canSwitchTo(unsigned int n) const {
    if (n < m_layers.size() && m_layers[n]) return true;
    CCLog("CCLayerMultiplex::switchTo: no layer at index %u", n);
    return false;
}

void CCLayerMultiplex::switchTo(unsigned int n) {
    if (!canSwitchTo(n)) return;
    // A null current slot is skipped. With n equal to the current index, the layer is removed with
    // cleanup and then added again.
    if (CCLayer* current = m_layers[m_enabledLayer]) removeChild(current, true);
    m_enabledLayer = n;
    addChild(m_layers[n]);
}

void CCLayerMultiplex::switchToAndReleaseCurrent(unsigned int n) {
    // Switching to the current index does nothing here.
    if (!canSwitchTo(n) || n == m_enabledLayer) return;
    if (CCLayer* current = m_layers[m_enabledLayer]) {
        removeChild(current, true);
        // Removal with cleanup comes before the release so the layer is still held while it exits.
        // The null slot then makes canSwitchTo refuse this index.
        current->release();
        m_layers[m_enabledLayer] = nullptr;
    }
    m_enabledLayer = n;
    addChild(m_layers[n]);
}

}  // namespace tarra
