// Moire of the angle around the centre p1 + off.
// outputColor comes from output_prelude.glsl.
uniform vec2 off = vec2(0.0, 0.0);
uniform vec4 p1 = vec4(0.5, 0.5, 0.0, 0.0);
uniform float zoom = 1.0;
uniform float PI = 3.1415926535897932384626433832795;

void main()
{
    vec2 z = gl_TexCoord[0].st / zoom - off;
    vec2 d = p1.xy - z;
    float a = atan(d.x, d.y) / (PI / 2.0);
    gl_FragColor = outputColor(min(sin(a) * 0.5 + 0.5, 1.0));
}
